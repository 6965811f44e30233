# The portable part of the quiz maker (source parser, text conversion, media
# checks, pictures, packing, source writer, files by UTF-8 path, command
# line, the system's seam) as the library quizsource, for the maker itself
# and for the native tests and fuzzers; and quizmake_program_sources, the
# program's own files.
#
# toml++ and stb (libstb-dev) are used header-only. The cross compiler must not see /usr/include as
# a whole (it holds the machine's own C library headers), so the build tree
# gets an include folder of its own with a link to the toml++ folder alone.
if(NOT TARGET quizsource)
  find_path(QUIZ_TOMLPP_DIR toml++/toml.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(QUIZ_TOML_INCLUDE ${CMAKE_BINARY_DIR}/toml-include)
  file(MAKE_DIRECTORY ${QUIZ_TOML_INCLUDE})
  file(CREATE_LINK ${QUIZ_TOMLPP_DIR}/toml++ ${QUIZ_TOML_INCLUDE}/toml++ SYMBOLIC)
  find_path(QUIZ_STB_DIR stb/stb_image.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(QUIZ_STB_INCLUDE ${CMAKE_BINARY_DIR}/stb-include)
  file(MAKE_DIRECTORY ${QUIZ_STB_INCLUDE})
  file(CREATE_LINK ${QUIZ_STB_DIR}/stb ${QUIZ_STB_INCLUDE}/stb SYMBOLIC)

  set(quizmake_dir ${CMAKE_CURRENT_LIST_DIR})
  # What the maker asks of the system, answered by Windows or by POSIX.
  if(WIN32)
    set(quizmake_platform maker_platform_windows.cpp)
  else()
    set(quizmake_platform maker_platform_posix.cpp)
  endif()
  add_library(quizsource STATIC
    ${quizmake_dir}/cp1252.cpp
    ${quizmake_dir}/maker_files.cpp
    ${quizmake_dir}/maker_messages.cpp
    ${quizmake_dir}/message_counts.cpp
    ${quizmake_dir}/maker_options.cpp
    ${quizmake_dir}/maker_report.cpp
    ${quizmake_dir}/quiz_source.cpp
    ${quizmake_dir}/source_ascii.cpp
    ${quizmake_dir}/source_fields.cpp
    ${quizmake_dir}/source_slips.cpp
    ${quizmake_dir}/typed_text.cpp
    ${quizmake_dir}/utf8.cpp
    ${quizmake_dir}/media_type.cpp
    ${quizmake_dir}/quiz_media.cpp
    ${quizmake_dir}/picture_convert.cpp
    ${quizmake_dir}/quiz_pictures.cpp
    ${quizmake_dir}/stb_libraries.cpp
    ${quizmake_dir}/quiz_patches.cpp
    ${quizmake_dir}/quiz_source_writer.cpp
    ${quizmake_dir}/earlier_quiz.cpp
    ${quizmake_dir}/${quizmake_platform})
  target_include_directories(quizsource PUBLIC ${quizmake_dir})
  target_include_directories(quizsource SYSTEM PRIVATE ${QUIZ_TOML_INCLUDE} ${QUIZ_STB_INCLUDE})
  # stb is not ours to change: its own warnings are not shown, and the
  # sanitizers leave out the left shifts of negative values in its JPEG
  # writer (two's complement on every compiler here, and defined in C++20).
  set_source_files_properties(${quizmake_dir}/stb_libraries.cpp PROPERTIES
    COMPILE_OPTIONS "-w;-fno-sanitize=shift-base")
  # No exceptions anywhere in the project: toml++ then reports parse errors
  # through its result type.
  target_compile_definitions(quizsource PRIVATE TOML_HEADER_ONLY=1 TOML_EXCEPTIONS=0)
  target_link_libraries(quizsource PUBLIC quizcore)
  if(WIN32)
    target_link_libraries(quizsource PUBLIC shell32 user32)
  endif()
endif()

# quizmake's own files over quizsource and quizfit, for the program and
# for its WebAssembly build in the studio.
set(quizmake_program_sources quizmake.cpp quiz_exe.cpp dump_folder.cpp output_guard.cpp earlier_output.cpp
    answers_aside.cpp)
list(TRANSFORM quizmake_program_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
