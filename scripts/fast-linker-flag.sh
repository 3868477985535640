#!/usr/bin/env bash
# Prints the CMake flag that links the programs with lld, when it is installed: the test, fuzz and
# release programs are large, and lld links each in seconds where ld.bfd takes half a minute or more.
command -v ld.lld >/dev/null && echo "-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"
exit 0
