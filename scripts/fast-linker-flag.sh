#!/usr/bin/env bash
# Prints the CMake flag that links the test and fuzz programs with lld, when it is installed: the
# sanitizer builds' programs are large, and lld links each in seconds where ld.bfd takes half a minute.
command -v ld.lld >/dev/null && echo "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"
exit 0
