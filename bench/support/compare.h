#pragma once
// The same work through the layer and through raw sqlite3 calls, timed in
// each iteration: the reported time is the layer's, with both averages and
// their ratio as counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace bench {

inline double seconds(const std::function<void()>& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each side does the work once and says how many seconds it took.
inline void compareSeconds(benchmark::State& state, const std::function<double()>& layer,
                           const std::function<double()>& raw) {
  double layerTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    double l = layer();
    rawTotal += raw();
    layerTotal += l;
    state.SetIterationTime(l);
  }
  state.counters["layer_ms"] = benchmark::Counter(layerTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["raw_ms"] = benchmark::Counter(rawTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = rawTotal > 0 ? layerTotal / rawTotal : 0;
}

inline void compare(benchmark::State& state, const std::function<void()>& layer, const std::function<void()>& raw) {
  compareSeconds(state, [&] { return seconds(layer); }, [&] { return seconds(raw); });
}

}  // namespace bench
