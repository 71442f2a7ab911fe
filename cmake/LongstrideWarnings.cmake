# Warning and sanitizer flags shared by every target of the project.
add_library(longstride_options INTERFACE)
target_compile_options(longstride_options INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  -Wnon-virtual-dtor -Woverloaded-virtual)
# g++ 12 reports -Wrestrict falsely for `"text" + std::to_string(n)` at -O3 (its std::string
# inlining); the warning is sound again from g++ 13.
target_compile_options(longstride_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(LONGSTRIDE_WERROR)
  target_compile_options(longstride_options INTERFACE -Werror)
endif()
if(LONGSTRIDE_SANITIZE)
  target_compile_options(longstride_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(longstride_options INTERFACE -fsanitize=address,undefined)
endif()
