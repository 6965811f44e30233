# The portable core's sources, named once for every build that compiles
# them: the library quizcore (native and Windows, src/CMakeLists.txt), the
# web player's WebAssembly module (web/CMakeLists.txt) and the fuzzers'
# instrumented builds (tests/fuzz/CMakeLists.txt). A file added to the core
# here reaches all three.
#
# quiz_core_sources(<variable> <root>) sets <variable> to the list, each
# path under <root>, the repository's top folder.
function(quiz_core_sources variable root)
  set(files
    src/quiz/quiz.cpp
    src/quiz/lzw_codec.cpp
    src/quiz/packed_bytes.cpp
    src/quiz/quiz_data.cpp
    src/quiz/quiz_alternatives.cpp
    src/quiz/quiz_website.cpp
    src/quiz/pe_resources.cpp
    src/quiz/pe_resource_tree.cpp
    src/quiz/pe_resource_writer.cpp
    src/quiz/quiz_resources_loading.cpp
    src/judge/judge.cpp
    src/saved/saved_answers_format.cpp
    src/board/board_geometry.cpp
    src/board/board_places.cpp
    src/board/board_rules.cpp
    src/media/picture_fit.cpp
    src/media/video_format.cpp)
  list(TRANSFORM files PREPEND "${root}/")
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
