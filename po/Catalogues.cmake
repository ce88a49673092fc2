# The compiled message catalogues, made from po/LANG.po with msgfmt at build time into
# <folder>/LANG/LC_MESSAGES/numrise.mo: the desktop reads them from its data folder's
# locale/, the browser from its packaged data. msgfmt --check refuses a translation whose
# %d and %s places do not match the English text's.
find_program(NUMRISE_MSGFMT msgfmt REQUIRED)
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" NUMRISE_LANGUAGES REGEX "^[a-zA-Z_]+$")

function(numrise_catalogues target folder)
  set(outputs)
  foreach(language IN LISTS NUMRISE_LANGUAGES)
    set(po "${CMAKE_SOURCE_DIR}/po/${language}.po")
    set(mo "${folder}/${language}/LC_MESSAGES/numrise.mo")
    add_custom_command(OUTPUT "${mo}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}/${language}/LC_MESSAGES"
      COMMAND "${NUMRISE_MSGFMT}" --check -o "${mo}" "${po}"
      DEPENDS "${po}"
      COMMENT "Compiling the ${language} catalogue"
      VERBATIM)
    list(APPEND outputs "${mo}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# The fallback fonts for Chinese, Japanese and Korean, cut from fonts-noto-cjk's Noto Sans
# CJK Bold to the characters the compiled catalogues in catalogues/ use, into
# <folder>/numrise-cjk-LANG.otf (tools/lang/cut_cjk_fonts.py, with fontTools' pyftsubset).
set(NUMRISE_CJK_COLLECTION /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc CACHE FILEPATH
    "Noto Sans CJK Bold, the collection the CJK fallback fonts are cut from (fonts-noto-cjk)")
find_program(NUMRISE_PYFTSUBSET pyftsubset REQUIRED)
if(NOT EXISTS "${NUMRISE_CJK_COLLECTION}")
  message(FATAL_ERROR "${NUMRISE_CJK_COLLECTION} is missing: install fonts-noto-cjk (scripts/setup.sh)")
endif()

function(numrise_cjk_fonts target catalogues folder)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(inputs)
  foreach(language IN ITEMS ja ko zh_CN)
    list(APPEND inputs "${catalogues}/${language}/LC_MESSAGES/numrise.mo")
  endforeach()
  set(outputs "${folder}/numrise-cjk-ja.otf" "${folder}/numrise-cjk-ko.otf" "${folder}/numrise-cjk-zh_CN.otf")
  set(names "${CMAKE_SOURCE_DIR}/src/engine/lang/LanguageChoice.cpp")
  add_custom_command(OUTPUT ${outputs}
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/lang/cut_cjk_fonts.py" "${NUMRISE_PYFTSUBSET}"
            "${NUMRISE_CJK_COLLECTION}" "${catalogues}" "${names}" "${folder}"
    DEPENDS ${inputs} "${names}" "${CMAKE_SOURCE_DIR}/tools/lang/cut_cjk_fonts.py"
    COMMENT "Cutting the CJK fallback fonts to the catalogues' characters"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
