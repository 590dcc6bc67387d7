set(MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
# Floating point on SSE2, as on x86-64: the x87 unit's extended precision would round the same
# source differently from the 64-bit build (thumbnail sizes one pixel off). Every processor that
# runs today's Windows has SSE2, and the PNG row filters then use their SSE2 loops here too.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
