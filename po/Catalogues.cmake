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
