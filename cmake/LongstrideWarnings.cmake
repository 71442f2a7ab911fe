# Warning and sanitizer flags shared by every target of the project.
add_library(longstride_options INTERFACE)
target_compile_options(longstride_options INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  -Wnon-virtual-dtor -Woverloaded-virtual)
if(LONGSTRIDE_WERROR)
  target_compile_options(longstride_options INTERFACE -Werror)
endif()
if(LONGSTRIDE_SANITIZE)
  target_compile_options(longstride_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(longstride_options INTERFACE -fsanitize=address,undefined)
endif()
