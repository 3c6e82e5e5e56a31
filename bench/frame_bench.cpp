// Frame cost of the viewer in a real GL context (Mesa under X), beside the
// driver's floor for the same geometry, freeglut's own solid sphere, the
// program's own work through the null sink, the arithmetic the drawing rules
// demand and the frame's calls alone; and the ratios that the targets judge,
// timed in turns. Registration and the start-up of the benchmark's window.
#include "summary.h"
#include "turns.h"
#include "workloads.h"

#include "app/app.h"
#include "platform/platform.h"
#include "view/view.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void setTessellation(const benchmark::State& state)
{
    rings = static_cast<int>(state.range(0));
    segments = static_cast<int>(state.range(1));
}

void reportVertices(benchmark::State& state)
{
    state.counters["vertices"] = static_cast<double>(frameVertices(rings, segments));
}

// Times work, built after the tessellation is set, once per iteration.
template <typename Work>
void timeWork(benchmark::State& state)
{
    setTessellation(state);
    const Work work;
    for (auto _ : state)
        work();
    reportVertices(state);
}

struct ProgramFrame {
    void operator()() const { programFrame(); }
};

struct FramesThenFinish {
    void operator()() const { programFramesThenFinish(); }
};

struct OwnWork {
    void operator()() const { ownWork(); }
};

void BM_Frame(benchmark::State& state)
{
    timeWork<ProgramFrame>(state);
}

void BM_FramesThenFinish(benchmark::State& state)
{
    timeWork<FramesThenFinish>(state);
}

void BM_VertexBufferFloor(benchmark::State& state)
{
    timeWork<FloorFrame>(state);
}

void BM_GlutSolidSphere(benchmark::State& state)
{
    timeWork<GlutSphereFrame>(state);
}

void BM_OwnWork(benchmark::State& state)
{
    timeWork<OwnWork>(state);
}

void BM_DemandedArithmetic(benchmark::State& state)
{
    timeWork<DemandedArithmetic>(state);
}

void BM_CallsAlone(benchmark::State& state)
{
    timeWork<CallsOfAFrame>(state);
}

// Frame, vertex-buffer floor, own work, demanded arithmetic and the calls
// alone, in turns.
void BM_RatiosInTurns(benchmark::State& state)
{
    setTessellation(state);
    const FloorFrame floorFrame;
    const DemandedArithmetic arithmetic;
    const CallsOfAFrame calls;
    enum Piece { frame, vbFloor, own, arith, callsAlone };
    const auto t =
        timeInTurns(state, {programFrame, [&] { floorFrame(); }, ownWork, [&] { arithmetic(); }, [&] { calls(); }});
    const std::size_t n = t[frame].size();
    const auto ratio = [&](const std::function<double(std::size_t)>& of) { return medianRatio(n, of); };
    state.counters["frame_over_vb_floor"] = ratio([&](std::size_t i) { return t[frame][i] / t[vbFloor][i]; });
    state.counters["own_over_floor"] =
        ratio([&](std::size_t i) { return t[own][i] / (t[arith][i] + t[callsAlone][i]); });
    state.counters["own_share"] = ratio([&](std::size_t i) { return t[own][i] / t[frame][i]; });
    state.counters["floor_over_arith"] =
        ratio([&](std::size_t i) { return (t[arith][i] + t[callsAlone][i]) / t[arith][i]; });
}

void applySizes(benchmark::internal::Benchmark* b)
{
    for (const Size& s : benchSizes)
        b->Args({s.rings, s.segments});
    b->ArgNames({"rings", "segments"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Frame)->Apply(applySizes);
BENCHMARK(BM_FramesThenFinish)->Apply(applySizes);
BENCHMARK(BM_VertexBufferFloor)->Apply(applySizes);
BENCHMARK(BM_GlutSolidSphere)->Apply(applySizes);
BENCHMARK(BM_OwnWork)->Apply(applySizes);
BENCHMARK(BM_DemandedArithmetic)->Apply(applySizes);
BENCHMARK(BM_CallsAlone)->Apply(applySizes);
BENCHMARK(BM_RatiosInTurns)->Apply(applySizes);

} // namespace

// The program's start-up, but for the callbacks: the window is only a GL
// context, and the frames are drawn by the benchmarks themselves.
int main(int argc, char** argv)
{
    // The program's own allocator policy, so that frames cost what they cost there.
    keepFreedMemoryForTheNextFrame();
    openWindow(&argc, argv, "Velmora benchmark");
    glutDisplayFunc([] {});
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent();
    setUpScene();
    viewReshape(windowWidth, windowHeight);
    std::printf("GL renderer: %s, version %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summarise(reporter);
    benchmark::Shutdown();
    return 0;
}
