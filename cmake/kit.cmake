# The kits (make dist): build/dist/quiz-kit-VERSION.zip for Windows and
# build/dist/quiz-kit-VERSION-linux.tar.gz for Linux, each quizmake with the
# player beside it, the samples, the web player and the teachers' guides,
# named by the project's version. They carry the web player and the native
# quizmake, which this build does not make: make dist builds them first.
# Packed again only when one of their parts changes.
set(QUIZ_KIT_ZIP ${PROJECT_SOURCE_DIR}/build/dist/quiz-kit-${PROJECT_VERSION}.zip)
set(QUIZ_LINUX_KIT ${PROJECT_SOURCE_DIR}/build/dist/quiz-kit-${PROJECT_VERSION}-linux.tar.gz)
set(QUIZ_KIT_WEB_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "The web player the kit carries (make web)")
set(QUIZ_NATIVE_QUIZMAKE ${PROJECT_SOURCE_DIR}/build/native/tools/quizmake/quizmake
    CACHE FILEPATH "The native quizmake the Linux kit carries (make native)")
file(GLOB QUIZ_KIT_PARTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/enseignants/*.md
     ${PROJECT_SOURCE_DIR}/docs/teachers/*.md ${PROJECT_SOURCE_DIR}/docs/*.png ${PROJECT_SOURCE_DIR}/tools/kit/*
     ${QUIZ_KIT_WEB_DIR}/*)
file(GLOB sample_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.toml)
set(QUIZ_KIT_SAMPLES "")
foreach(source ${sample_sources})
  get_filename_component(sample ${source} NAME_WE)
  list(APPEND QUIZ_KIT_SAMPLES ${PROJECT_BINARY_DIR}/examples/${sample}.exe)
endforeach()
add_custom_command(OUTPUT ${QUIZ_KIT_ZIP} ${QUIZ_LINUX_KIT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/build/dist
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/kit/make-kit.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
          ${QUIZ_KIT_WEB_DIR} ${PROJECT_VERSION} ${QUIZ_KIT_ZIP} ${CMAKE_STRIP} ${QUIZ_NATIVE_QUIZMAKE}
          ${QUIZ_LINUX_KIT}
  DEPENDS quizmake quizmake_player examples ${QUIZ_KIT_SAMPLES} ${QUIZ_KIT_PARTS} ${QUIZ_NATIVE_QUIZMAKE}
  COMMENT "Packing the Windows and Linux kits")
add_custom_target(dist DEPENDS ${QUIZ_KIT_ZIP} ${QUIZ_LINUX_KIT})
