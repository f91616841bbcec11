# Read by ctest after the discovered GoogleTest tests: the properties that hold lists, which
# test discovery would split into properties of their own.
if(antariksa_thread_tests)
  set_tests_properties(${antariksa_thread_tests} PROPERTIES LABELS "unit;threads")
endif()
if(antariksa_slow_tests)
  set_tests_properties(${antariksa_slow_tests} PROPERTIES LABELS "unit;slow")
endif()
if(antariksa_sdl_unit_tests)
  set_tests_properties(${antariksa_sdl_unit_tests} PROPERTIES LABELS unit
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
