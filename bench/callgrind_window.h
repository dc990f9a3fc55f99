// Instruction counts for the benchmarks: under valgrind's callgrind (started with
// --collect-atstart=no) one fixed stretch of frames of each benchmark is collected, the first
// time it runs, so the total divided by the stretch is the instructions per frame. Outside
// valgrind the requests cost nothing.
#pragma once

#include <valgrind/callgrind.h>

namespace hopbench {

// Runs `frames` with collection on, once per benchmark name; later calls run them uncounted.
template <class F>
void CollectOnce(bool& collected, F&& frames) {
  const bool collect = !collected && RUNNING_ON_VALGRIND;
  collected = true;
  if (collect) CALLGRIND_TOGGLE_COLLECT;
  frames();
  if (collect) CALLGRIND_TOGGLE_COLLECT;
}

}  // namespace hopbench
