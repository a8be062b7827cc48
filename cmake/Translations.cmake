# The program's translations: translations/lumifolio_<language>.ts, kept up to date from the
# texts in src/ (code and forms) by `cmake --build build --target lumifolio_lupdate`, compiled into
# <program folder>/translations/lumifolio_<language>.qm beside the executables and installed
# in the same layout. Qt's own translations (qtbase_<language>.qm) are read where Qt keeps them.
# (Qt6::LinguistTools is found with the rest of Qt, so that the tests reach lupdate too.)

set(LUMIFOLIO_TS_FILES ${PROJECT_SOURCE_DIR}/translations/lumifolio_de.ts)
set_source_files_properties(${LUMIFOLIO_TS_FILES} PROPERTIES OUTPUT_LOCATION ${LUMIFOLIO_PROGRAM_DIR}/translations)
file(GLOB_RECURSE LUMIFOLIO_TRANSLATED_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.ui)
# No line numbers: the .ts then changes only when a text does.
set(LUMIFOLIO_LUPDATE_OPTIONS -locations none -no-obsolete)
qt_add_translations(lumifolio
  TS_FILES ${LUMIFOLIO_TS_FILES}
  SOURCES ${LUMIFOLIO_TRANSLATED_SOURCES}
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src
  LUPDATE_OPTIONS ${LUMIFOLIO_LUPDATE_OPTIONS}
  QM_FILES_OUTPUT_VARIABLE LUMIFOLIO_QM_FILES)

# English needs a translation too, for the plural forms of the texts that count ("%n photo(s)"):
# lumifolio_en.ts holds only those (`lupdate -pluralonly`), and the programs read it under any
# other translation. Built with the others.
set(LUMIFOLIO_PLURALS_TS ${PROJECT_SOURCE_DIR}/translations/lumifolio_en.ts)
set_source_files_properties(${LUMIFOLIO_PLURALS_TS} PROPERTIES OUTPUT_LOCATION ${LUMIFOLIO_PROGRAM_DIR}/translations)
qt_add_translation(LUMIFOLIO_PLURALS_QM ${LUMIFOLIO_PLURALS_TS})
add_custom_target(lumifolio_plural_forms DEPENDS ${LUMIFOLIO_PLURALS_QM})
add_dependencies(lumifolio_lrelease lumifolio_plural_forms)

add_dependencies(lumifolio-cli lumifolio_lrelease)
install(FILES ${LUMIFOLIO_QM_FILES} ${LUMIFOLIO_PLURALS_QM} DESTINATION ${LUMIFOLIO_INSTALL_DIR}/translations)
