# Writes sw.js beside the built page: the files to keep offline, each with its SHA-256,
# and a version made from all of them and the worker's own template. Run as a script:
# cmake -DDIR=<build folder> -DTEMPLATE=<sw.js.in> -P ...
set(files numrise.html index.html numrise.js numrise.wasm numrise.data manifest.webmanifest crypto.mjs page-texts.js
  icon-192.png icon-512.png icon-maskable-512.png)
file(GLOB_RECURSE noble RELATIVE "${DIR}" "${DIR}/noble/*.js")
list(APPEND files ${noble})
file(SHA256 "${TEMPLATE}" digests)
set(entries "")
foreach(f IN LISTS files)
  if(EXISTS "${DIR}/${f}")
    file(SHA256 "${DIR}/${f}" digest)
    string(APPEND digests "${digest}")
    list(APPEND entries "  './${f}': '${digest}'")
  endif()
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN entries ",\n" joined)
set(FILES "{\n${joined},\n}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
