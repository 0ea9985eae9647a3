# The peer libraries that the benchmarks compare with: libyuv, FFmpeg's libavutil and
# libswscale, OpenSSL's libcrypto. None of them is needed to build or test tavo; each
# one that is found becomes an imported target tavo::peer::<name>, and
# tavo_link_peers() gives a program the ones it compares with.
#
# Each peer is found the same way in every build, in two steps:
#  1. the compiler's usual places: the host's, or the toolchain's sysroot in a cross
#     build;
#  2. Debian's multiarch copy for the target (libyuv-dev:arm64 and so on):
#     TAVO_PEER_PREFIX/lib/<CMAKE_LIBRARY_ARCHITECTURE>, with the headers in
#     TAVO_PEER_PREFIX/include/<CMAKE_LIBRARY_ARCHITECTURE> and TAVO_PEER_PREFIX/include.
#     A cross build's find root hides these directories, so they are searched outside it.
#
# A cross build links the static archives: its programs run under the emulator, whose
# loader searches the toolchain's sysroot only. (FFmpeg's archives would need much of
# the system, VA-API, VDPAU and X11 among it; only the host's Google Benchmark programs
# compare with FFmpeg.) It reaches the headers through directories of links that hold
# the peer's own headers and nothing else, since -I/usr/include would put the host's C
# library headers before the target's.
include_guard(GLOBAL)

set(TAVO_PEER_PREFIX /usr CACHE PATH
  "Prefix of the multiarch copies of the benchmarks' peer libraries (lib/<arch>, include)")

# _tavo_peer_find_library(<var> <name>): the library <name> (as in -l<name>).
function(_tavo_peer_find_library var name)
  if(CMAKE_CROSSCOMPILING)
    set(names lib${name}.a)
  else()
    set(names ${name})
  endif()
  find_library(${var} NAMES ${names})
  if(CMAKE_LIBRARY_ARCHITECTURE)
    find_library(${var} NAMES ${names} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
      PATHS ${TAVO_PEER_PREFIX}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
  endif()
endfunction()

# _tavo_peer(<name> HEADER <header> LIBRARY <lib> [HEADERS <top-level entries>...]
#            [REQUIRES <peers>...] [STATIC_LIBRARIES <libs>...] [STATIC_LINK <items>...])
# HEADERS are the entries of the include directory that belong to the peer (default:
# the first component of HEADER); REQUIRES names peers whose headers and library it
# uses; STATIC_LINK (link items) is what its static archive needs in addition, and
# STATIC_LIBRARIES (found like LIBRARY, linked where found) what only some parts of the
# archive need.
function(_tavo_peer name)
  cmake_parse_arguments(ARG "" "HEADER;LIBRARY" "HEADERS;REQUIRES;STATIC_LIBRARIES;STATIC_LINK"
    ${ARGN})
  set(target tavo::peer::${name})
  if(TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${name}" id)
  string(TOUPPER "${id}" id)
  set(why "")
  foreach(dep IN LISTS ARG_REQUIRES)
    if(NOT TARGET tavo::peer::${dep})
      set(why "needs ${dep}")
    endif()
  endforeach()

  if(NOT why)
    find_path(TAVO_PEER_${id}_INCLUDE_DIR ${ARG_HEADER})
    set(arch_dirs)
    if(CMAKE_LIBRARY_ARCHITECTURE)
      set(arch_dirs ${TAVO_PEER_PREFIX}/include/${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    find_path(TAVO_PEER_${id}_INCLUDE_DIR ${ARG_HEADER} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
      PATHS ${arch_dirs} ${TAVO_PEER_PREFIX}/include)
    _tavo_peer_find_library(TAVO_PEER_${id}_LIBRARY ${ARG_LIBRARY})
    if(NOT TAVO_PEER_${id}_INCLUDE_DIR)
      set(why "no ${ARG_HEADER}")
    elseif(NOT TAVO_PEER_${id}_LIBRARY)
      set(why "no library ${ARG_LIBRARY}")
    endif()
  endif()
  if(why)
    message(STATUS "tavo peers: ${name} not found (${why}); benchmarks leave it out")
    return()
  endif()

  set(dirs ${TAVO_PEER_${id}_INCLUDE_DIR})
  if(CMAKE_CROSSCOMPILING)
    # One directory of links per directory that holds some of the peer's headers; for
    # a multiarch copy the architecture's own directory too, first, as a compiler
    # searches them.
    set(sources ${dirs})
    string(REGEX REPLACE "/+$" "" prefix "${TAVO_PEER_PREFIX}")
    string(FIND "${dirs}/" "${prefix}/include/" pos)
    if(pos EQUAL 0)
      set(sources ${arch_dirs} ${dirs})
      list(REMOVE_DUPLICATES sources)
    endif()
    set(dirs)
    set(entries ${ARG_HEADERS})
    if(NOT entries)
      string(REGEX REPLACE "/.*" "" entries "${ARG_HEADER}")
    endif()
    set(n 0)
    foreach(dir IN LISTS sources)
      set(view ${CMAKE_BINARY_DIR}/peer_include/${name}/${n})
      set(linked OFF)
      foreach(e IN LISTS entries)
        if(EXISTS ${dir}/${e})
          file(MAKE_DIRECTORY ${view})
          file(CREATE_LINK ${dir}/${e} ${view}/${e} SYMBOLIC)
          set(linked ON)
        endif()
      endforeach()
      if(linked)
        list(APPEND dirs ${view})
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
  endif()

  add_library(${target} UNKNOWN IMPORTED GLOBAL)
  set(link)
  foreach(dep IN LISTS ARG_REQUIRES)
    list(APPEND link tavo::peer::${dep})
  endforeach()
  if(CMAKE_CROSSCOMPILING)
    foreach(lib IN LISTS ARG_STATIC_LIBRARIES)
      string(TOUPPER "${lib}" lib_id)
      _tavo_peer_find_library(TAVO_PEER_${id}_${lib_id}_LIBRARY ${lib})
      if(TAVO_PEER_${id}_${lib_id}_LIBRARY)
        list(APPEND link ${TAVO_PEER_${id}_${lib_id}_LIBRARY})
      endif()
    endforeach()
    list(APPEND link ${ARG_STATIC_LINK})
  endif()
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${TAVO_PEER_${id}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
    INTERFACE_LINK_LIBRARIES "${link}")
  message(STATUS "tavo peers: ${name} ${TAVO_PEER_${id}_LIBRARY}")
endfunction()

find_package(Threads QUIET)
# Only libyuv's MJPEG decoder calls libjpeg, which libyuv-dev does not bring.
_tavo_peer(libyuv HEADER libyuv.h LIBRARY yuv HEADERS libyuv.h libyuv
  STATIC_LIBRARIES jpeg)
_tavo_peer(libavutil HEADER libavutil/avutil.h LIBRARY avutil)
_tavo_peer(libswscale HEADER libswscale/swscale.h LIBRARY swscale REQUIRES libavutil)
_tavo_peer(libcrypto HEADER openssl/md5.h LIBRARY crypto
  STATIC_LINK Threads::Threads ${CMAKE_DL_LIBS})

# tavo_link_peers(<target> <peers>...): links the peers that were found and defines
# TAVO_BENCH_<PEER> (TAVO_BENCH_LIBYUV, ...) as 1 for each of them and as 0 for each
# that is missing, whose comparisons the program then leaves out.
function(tavo_link_peers target)
  foreach(peer IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "${peer}" id)
    string(TOUPPER "${id}" id)
    if(TARGET tavo::peer::${peer})
      target_link_libraries(${target} PRIVATE tavo::peer::${peer})
      target_compile_definitions(${target} PRIVATE TAVO_BENCH_${id}=1)
    else()
      target_compile_definitions(${target} PRIVATE TAVO_BENCH_${id}=0)
      message(STATUS "${target}: without the comparisons with ${peer} (not found)")
    endif()
  endforeach()
endfunction()
