# The Windows kit, build/dist/quiz-kit-VERSION.zip (make dist): quizmake
# with the player beside it, the samples and the docs, named by the
# project's version. Packed again only when one of its parts changes.
set(QUIZ_KIT_ZIP ${PROJECT_SOURCE_DIR}/build/dist/quiz-kit-${PROJECT_VERSION}.zip)
file(GLOB QUIZ_KIT_DOCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
file(GLOB sample_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.toml)
set(QUIZ_KIT_SAMPLES "")
foreach(source ${sample_sources})
  get_filename_component(sample ${source} NAME_WE)
  list(APPEND QUIZ_KIT_SAMPLES ${PROJECT_BINARY_DIR}/examples/${sample}.exe)
endforeach()
add_custom_command(OUTPUT ${QUIZ_KIT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/build/dist
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/make-kit.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
          ${PROJECT_VERSION} ${QUIZ_KIT_ZIP} ${CMAKE_STRIP}
  DEPENDS quizmake quizmake_player examples ${QUIZ_KIT_SAMPLES} ${QUIZ_KIT_DOCS} ${PROJECT_SOURCE_DIR}/tools/make-kit.sh
          ${PROJECT_SOURCE_DIR}/tools/kit-readme.txt
  COMMENT "Packing the Windows kit")
add_custom_target(dist ALL DEPENDS ${QUIZ_KIT_ZIP})
