# The maker's fit warnings, portable (quizfit): the texts laid out as the
# player's labels lay them out, from the tables of the player's fonts that
# player_font_widths.cpp keeps (remake-font-widths.sh makes it under Wine),
# for the maker on any system and for the native tests.
include(${CMAKE_CURRENT_LIST_DIR}/quiz_source.cmake)
if(NOT TARGET quizfit)
  set(quizfit_dir ${CMAKE_CURRENT_LIST_DIR})
  add_library(quizfit STATIC ${quizfit_dir}/text_fit.cpp ${quizfit_dir}/text_layout.cpp
              ${quizfit_dir}/player_font_widths.cpp)
  target_link_libraries(quizfit PUBLIC quizsource)
endif()
