#!/usr/bin/env bash
# Prints how many compile jobs to run at once: one more than the cores, but no more than the memory holds, since
# a large unity batch takes up to 1.5 GB in the compiler.
mem_gib=$(awk '/^MemTotal:/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(($(nproc) + 2))
[ $((mem_gib * 2 / 3)) -lt "$jobs" ] && jobs=$((mem_gib * 2 / 3))
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
