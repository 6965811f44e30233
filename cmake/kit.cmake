# The kits (make dist): build/dist/quiz-kit-VERSION.zip for Windows and
# build/dist/quiz-kit-VERSION-linux.tar.gz for Linux, each quizmake with the
# player beside it, the samples, the web player and the teachers' guides,
# named by the project's version. They carry the web player and the
# optimised native quizmake, which this build does not make: make dist
# builds them first. Packed again only when one of their parts changes.
set(QUIZ_KIT_ZIP ${PROJECT_SOURCE_DIR}/build/dist/quiz-kit-${PROJECT_VERSION}.zip)
set(QUIZ_LINUX_KIT ${PROJECT_SOURCE_DIR}/build/dist/quiz-kit-${PROJECT_VERSION}-linux.tar.gz)
set(QUIZ_KIT_WEB_DIR ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "The web player the kit carries (make web)")
set(QUIZ_KIT_QUIZMAKE ${PROJECT_SOURCE_DIR}/build/native-release/tools/quizmake/quizmake
    CACHE FILEPATH "The optimised native quizmake the Linux kit carries (make native-release)")
# The tests' native quizmake (make native), which the Windows one is held
# against besides the kit's.
set(QUIZ_NATIVE_QUIZMAKE ${PROJECT_SOURCE_DIR}/build/native/tools/quizmake/quizmake
    CACHE FILEPATH "The native quizmake of the tests (make native)")
file(GLOB QUIZ_KIT_PARTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/enseignants/*.md
     ${PROJECT_SOURCE_DIR}/docs/teachers/*.md ${PROJECT_SOURCE_DIR}/docs/*.png ${PROJECT_SOURCE_DIR}/tools/kit/*
     ${QUIZ_KIT_WEB_DIR}/*)

# The samples and their media by the lists the examples are built from, so
# that a sample or a medium no longer in them, which an earlier build left
# in the build folder, never reaches a kit.
get_directory_property(kit_samples DIRECTORY ${PROJECT_SOURCE_DIR}/examples DEFINITION QUIZ_EXAMPLES)
get_directory_property(kit_media DIRECTORY ${PROJECT_SOURCE_DIR}/examples DEFINITION QUIZ_EXAMPLE_MEDIA)
set(QUIZ_KIT_SAMPLES "")
set(kit_inputs "")
foreach(sample ${kit_samples})
  list(APPEND QUIZ_KIT_SAMPLES ${PROJECT_BINARY_DIR}/examples/${sample}.exe
       ${PROJECT_SOURCE_DIR}/examples/${sample}.toml)
  string(APPEND kit_inputs "sample ${sample}\n")
endforeach()
foreach(medium ${kit_media})
  list(APPEND QUIZ_KIT_SAMPLES ${PROJECT_BINARY_DIR}/examples/media/${medium})
  string(APPEND kit_inputs "media ${medium}\n")
endforeach()
set(QUIZ_KIT_INPUTS ${PROJECT_BINARY_DIR}/kit-samples.txt)
file(GENERATE OUTPUT ${QUIZ_KIT_INPUTS} CONTENT "${kit_inputs}")

add_custom_command(OUTPUT ${QUIZ_KIT_ZIP} ${QUIZ_LINUX_KIT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/build/dist
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/kit/make-kit.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}
          ${QUIZ_KIT_WEB_DIR} ${PROJECT_VERSION} ${QUIZ_KIT_ZIP} ${CMAKE_STRIP} ${QUIZ_KIT_QUIZMAKE}
          ${QUIZ_LINUX_KIT} ${QUIZ_KIT_INPUTS}
  DEPENDS quizmake quizmake_player examples ${QUIZ_KIT_SAMPLES} ${QUIZ_KIT_PARTS} ${QUIZ_KIT_QUIZMAKE}
          ${QUIZ_KIT_INPUTS}
  COMMENT "Packing the Windows and Linux kits")
add_custom_target(dist DEPENDS ${QUIZ_KIT_ZIP} ${QUIZ_LINUX_KIT})
