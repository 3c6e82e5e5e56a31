// Frame cost of the viewer in a real GL context (Mesa under X), beside the
// driver's floor for the same geometry (vertex buffers), freeglut's own solid
// sphere with GL lighting, the program's own CPU work with the GL calls sent
// to a null sink, the trigonometry and pow that the drawing rules demand, and
// the frame's calls alone sent to the same sink.
// Prints the ratios and the memory figures after the benchmark table.
#define GL_GLEXT_PROTOTYPES 1
#include "app/app.h"
#include "geometry/sphere.h"
#include "geometry/sphere_grid.h"
#include "view/view.h"

#include "null_gl.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Size {
    int rings;
    int segments;
};

constexpr Size sizes[] = {{18, 36}, {90, 180}, {180, 360}, {500, 1000}};

// Vertices of one frame: two spheres of 2 * segments triangles and
// (rings - 1) * segments quads each.
long long frameVertices(int rings, int segments)
{
    return 2LL * (6LL * segments + 4LL * (rings - 1) * segments);
}

void setTessellation(const benchmark::State& state)
{
    rings = static_cast<int>(state.range(0));
    segments = static_cast<int>(state.range(1));
}

void reportPerVertex(benchmark::State& state)
{
    state.counters["vertices"] = static_cast<double>(frameVertices(rings, segments));
}

// 1. One whole frame of the program: display, then glFinish.
void programFrame()
{
    display();
    glFinish();
}

void BM_Frame(benchmark::State& state)
{
    setTessellation(state);
    for (auto _ : state)
        programFrame();
    reportPerVertex(state);
}

// The same scene placement as display, for the comparison frames.
template <typename DrawAt>
void comparisonFrame(DrawAt drawAt)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    viewApplyDragTransform();
    viewApplyKeyRotation();
    for (int sphere = 0; sphere < 2; ++sphere) {
        glPushMatrix();
        glTranslatef(sphere == 0 ? facetedCentreX : smoothCentreX, 0.0f, 0.0f);
        glRotatef(tiltDegrees, tiltAxisX, tiltAxisY, tiltAxisZ);
        drawAt(sphere);
        glPopMatrix();
    }
    glPopMatrix();
    glFlush();
    glutSwapBuffers();
    glFinish();
}

struct MeshBuffers {
    GLuint buffers[4] = {0, 0, 0, 0}; // triangle positions, colours, quad positions, colours
    GLsizei triangleVertices = 0;
    GLsizei quadVertices = 0;
};

MeshBuffers uploadMesh(void (*draw)(float, int, int))
{
    null_gl::Capture capture;
    null_gl::startCapture(&capture);
    draw(sphereRadius, rings, segments);
    null_gl::stopCapture();
    MeshBuffers mesh;
    glGenBuffers(4, mesh.buffers);
    const std::vector<float>* arrays[4] = {&capture.trianglePositions, &capture.triangleColours,
                                           &capture.quadPositions, &capture.quadColours};
    for (int i = 0; i < 4; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(arrays[i]->size() * sizeof(float)), arrays[i]->data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.triangleVertices = static_cast<GLsizei>(capture.trianglePositions.size() / 3);
    mesh.quadVertices = static_cast<GLsizei>(capture.quadPositions.size() / 3);
    return mesh;
}

void drawMesh(const MeshBuffers& mesh)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (int kind = 0; kind < 2; ++kind) {
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[2 * kind]);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[2 * kind + 1]);
        glColorPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(kind == 0 ? GL_TRIANGLES : GL_QUADS, 0, kind == 0 ? mesh.triangleVertices : mesh.quadVertices);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// 2a. The driver's floor: the same two meshes, positions and colours, drawn
// from vertex buffers uploaded once, at construction.
class FloorFrame {
public:
    FloorFrame() : faceted_(uploadMesh(nullSinkDrawFacetedSphere)), smooth_(uploadMesh(nullSinkDrawSmoothSphere)) {}
    ~FloorFrame()
    {
        glDeleteBuffers(4, faceted_.buffers);
        glDeleteBuffers(4, smooth_.buffers);
    }
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    void operator()() const
    {
        comparisonFrame([this](int sphere) { drawMesh(sphere == 0 ? faceted_ : smooth_); });
    }

private:
    MeshBuffers faceted_;
    MeshBuffers smooth_;
};

void BM_VertexBufferFloor(benchmark::State& state)
{
    setTessellation(state);
    const FloorFrame floorFrame;
    for (auto _ : state)
        floorFrame();
    reportPerVertex(state);
}

// 2b. What a user might pick instead: freeglut's solid sphere with the same
// counts (rings + 1 stacks, segments slices) and GL lighting.
void BM_GlutSolidSphere(benchmark::State& state)
{
    setTessellation(state);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    for (auto _ : state)
        comparisonFrame([&](int) { glutSolidSphere(sphereRadius, segments, rings + 1); });
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    reportPerVertex(state);
}

// 3. The program's own CPU work of a frame: both drawings, every grid,
// normal, grey level and scaled vertex, with the GL calls going nowhere.
void ownWork()
{
    nullSinkDrawFacetedSphere(sphereRadius, rings, segments);
    nullSinkDrawSmoothSphere(sphereRadius, rings, segments);
}

void BM_OwnWork(benchmark::State& state)
{
    setTessellation(state);
    for (auto _ : state)
        ownWork();
    reportPerVertex(state);
}

// 5. The arithmetic the rules demand, alone: per sphere one cosine and one
// sine per ring and per point, and one pow per face of the faceted sphere.
struct DemandedArithmetic {
    std::vector<double> phis;
    std::vector<double> thetas;
    long long faces;

    DemandedArithmetic() : phis(rings), thetas(segments), faces(2LL * segments + (rings - 1LL) * segments)
    {
        for (int i = 0; i < rings; ++i)
            phis[i] = (i + 1) * 3.14159 / (rings + 1) - 1.570795;
        for (int j = 0; j < segments; ++j)
            thetas[j] = j * 3.14159 * 2 / segments;
    }

    void operator()() const
    {
        double sum = 0;
        for (int sphere = 0; sphere < 2; ++sphere)
            for (int i = 0; i < rings; ++i) {
                sum += std::cos(phis[i]) + std::sin(phis[i]);
                for (int j = 0; j < segments; ++j)
                    sum += std::cos(thetas[j]) + std::sin(thetas[j]);
            }
        double square = 3.9;
        for (long long f = 0; f < faces; ++f) {
            sum += std::pow(square, 0.5);
            square += 1e-9;
        }
        benchmark::DoNotOptimize(sum);
    }
};

void BM_DemandedArithmetic(benchmark::State& state)
{
    setTessellation(state);
    const DemandedArithmetic arithmetic;
    for (auto _ : state)
        arithmetic();
    reportPerVertex(state);
}

// 6. The calls alone: the calls of a frame in the same order and number,
// sent to the same null sink with the grid's own points as their arguments
// (a point's z for a colour) and no arithmetic. Immediate mode's call count
// is part of the program's own work that no arithmetic can remove, so own
// work can come no nearer to the demanded arithmetic than the two together.
// The arguments come from one grid, as the drawing's do, so that memory
// traffic is no larger than the drawing's own.
class CallsOfAFrame {
public:
    CallsOfAFrame() : grid_(buildSphereGrid(rings, segments)) {}
    ~CallsOfAFrame() { releaseSphereGrid(grid_); }
    CallsOfAFrame(const CallsOfAFrame&) = delete;
    CallsOfAFrame& operator=(const CallsOfAFrame&) = delete;

    void operator()() const
    {
        sphere<true>();
        sphere<false>();
    }

private:
    // A faceted face sets one colour before its first corner, a smooth one
    // a colour before every corner.
    template <bool faceted>
    static void corner(const Vec3& p, bool first)
    {
        if (first || !faceted)
            nullglColor3f(p.z, p.z, p.z);
        nullglVertex3f(p.x, p.y, p.z);
    }

    template <bool faceted>
    void sphere() const
    {
        const int n = grid_.segments;
        const auto after = [n](int j) { return j + 1 == n ? 0 : j + 1; };
        nullglBegin(GL_TRIANGLES);
        const std::pair<const Vec3*, Vec3> caps[] = {{grid_.rows[0], southPole},
                                                     {grid_.rows[grid_.rings - 1], northPole}};
        for (const auto& [row, pole] : caps)
            for (int j = 0; j < n; ++j) {
                corner<faceted>(row[j], true);
                corner<faceted>(row[after(j)], false);
                corner<faceted>(pole, false);
            }
        nullglEnd();
        nullglBegin(GL_QUADS);
        for (int r = 0; r + 1 < grid_.rings; ++r)
            for (int j = 0; j < n; ++j) {
                corner<faceted>(grid_.rows[r][j], true);
                corner<faceted>(grid_.rows[r][after(j)], false);
                corner<faceted>(grid_.rows[r + 1][after(j)], false);
                corner<faceted>(grid_.rows[r + 1][j], false);
            }
        nullglEnd();
    }

    SphereGrid grid_;
};

void BM_CallsAlone(benchmark::State& state)
{
    setTessellation(state);
    const CallsOfAFrame calls;
    for (auto _ : state)
        calls();
    reportPerVertex(state);
}

// The ratios that the targets judge, measured in turns. This machine's speed
// drifts by a third within one run, so two benchmarks timed a minute apart
// can disagree by more than the margin being judged. Here every iteration
// runs each piece of work once, the order turning by one place from one
// iteration to the next, and a ratio is the median of the iterations' own.
using Clock = std::chrono::steady_clock;

std::vector<std::vector<double>> timeInTurns(benchmark::State& state, const std::vector<std::function<void()>>& work)
{
    std::vector<std::vector<double>> seconds(work.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < work.size(); ++k) {
            const std::size_t piece = (turn + k) % work.size();
            const Clock::time_point start = Clock::now();
            work[piece]();
            seconds[piece].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        ++turn;
    }
    return seconds;
}

template <typename Ratio>
double medianRatio(std::size_t iterations, Ratio ratio)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < iterations; ++i)
        ratios.push_back(ratio(i));
    if (ratios.empty())
        return NAN;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// Frame (1), floor (2a), own work (3), demanded arithmetic (5) and the calls
// alone (6), in turns.
void BM_RatiosInTurns(benchmark::State& state)
{
    setTessellation(state);
    const FloorFrame floorOfAFrame;
    const DemandedArithmetic arithmetic;
    const CallsOfAFrame calls;
    enum Piece { frame, floorFrame, own, arith, callsAlone };
    const auto t = timeInTurns(state, {programFrame, [&] { floorOfAFrame(); }, ownWork, [&] { arithmetic(); },
                                       [&] { calls(); }});
    const std::size_t n = t[frame].size();
    const auto ratio = [&](auto of) { return medianRatio(n, of); };
    state.counters["frame_over_floor"] = ratio([&](std::size_t i) { return t[frame][i] / t[floorFrame][i]; });
    state.counters["own_over_arith"] = ratio([&](std::size_t i) { return t[own][i] / t[arith][i]; });
    state.counters["own_share"] = ratio([&](std::size_t i) { return t[own][i] / t[frame][i]; });
    state.counters["arith_and_calls_over_arith"] =
        ratio([&](std::size_t i) { return (t[arith][i] + t[callsAlone][i]) / t[arith][i]; });
    state.counters["own_over_arith_and_calls"] =
        ratio([&](std::size_t i) { return t[own][i] / (t[arith][i] + t[callsAlone][i]); });
}

void applySizes(benchmark::internal::Benchmark* b)
{
    for (const Size& s : sizes)
        b->Args({s.rings, s.segments});
    b->ArgNames({"rings", "segments"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Frame)->Apply(applySizes);
BENCHMARK(BM_VertexBufferFloor)->Apply(applySizes);
BENCHMARK(BM_GlutSolidSphere)->Apply(applySizes);
BENCHMARK(BM_OwnWork)->Apply(applySizes);
BENCHMARK(BM_DemandedArithmetic)->Apply(applySizes);
BENCHMARK(BM_CallsAlone)->Apply(applySizes);
BENCHMARK(BM_RatiosInTurns)->Apply(applySizes);

// Keeps the median real time of each run, by name, for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median is kept; a single run stands for itself.
        for (const Run& run : runs) {
            const std::string key = run.run_name.function_name + "/" + run.run_name.args;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians.count(key))) {
                medians[key] = run.GetAdjustedRealTime();
                for (const auto& counter : run.counters)
                    counterMedians[key + "/" + counter.first] = counter.second.value;
            }
        }
    }
    std::map<std::string, double> medians;        // milliseconds
    std::map<std::string, double> counterMedians; // by run, then "/" and counter name
};

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// 4. Grid memory: live and peak bytes through the allocator seam. One grid
// is its table and its rows; a peak of exactly that means at most one grid
// existed at a time.
struct GridCount {
    static long long liveBytes;
    static long long peakBytes;
};
long long GridCount::liveBytes = 0;
long long GridCount::peakBytes = 0;

long long oneGridBytes(int gridRings, int gridSegments)
{
    return static_cast<long long>(sizeof(Vec3*)) * gridRings +
           static_cast<long long>(sizeof(Vec3)) * gridRings * gridSegments;
}

// Each block carries its size in front, in a header that keeps malloc's alignment.
constexpr std::size_t countHeader = alignof(std::max_align_t);

void* countingAllocate(std::size_t bytes)
{
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + countHeader));
    if (block == nullptr)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = bytes;
    GridCount::liveBytes += static_cast<long long>(bytes);
    GridCount::peakBytes = std::max(GridCount::peakBytes, GridCount::liveBytes);
    return block + countHeader;
}

void countingRelease(void* p)
{
    if (p == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(p) - countHeader;
    GridCount::liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

struct RedrawMemory {
    long after10 = 0;
    long after1000 = 0;
    long after10000 = 0;
    long after20000 = 0;
    long heapAfter10 = 0;      // bytes in use by malloc, all callers
    long heapAfter10000 = 0;
    long heapAfter20000 = 0;
    long long gridBytesAfter10 = -1; // grid bytes still held between frames
    long long gridBytesAfter10000 = -1;
    long long peakGridBytes = 0;
} redrawMemory;

long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// Resident memory after 10 and after 10,000 redraws at 18x36, measured before
// anything else has grown the process.
void measureRedrawMemory()
{
    rings = 18;
    segments = 36;
    const auto redrawUntil = [](int& done, int count) {
        for (; done < count; ++done)
            display();
        glFinish();
    };
    const SphereGridAllocator saved = sphereGridAllocator;
    sphereGridAllocator = SphereGridAllocator{countingAllocate, countingRelease};
    GridCount::peakBytes = 0;
    int done = 0;
    redrawUntil(done, 10);
    redrawMemory.gridBytesAfter10 = GridCount::liveBytes;
    redrawMemory.after10 = residentKb();
    redrawMemory.heapAfter10 = heapInUse();
    redrawUntil(done, 1000);
    redrawMemory.after1000 = residentKb();
    redrawUntil(done, 10000);
    redrawMemory.gridBytesAfter10000 = GridCount::liveBytes;
    redrawMemory.peakGridBytes = GridCount::peakBytes;
    sphereGridAllocator = saved;
    redrawMemory.after10000 = residentKb();
    redrawMemory.heapAfter10000 = heapInUse();
    redrawUntil(done, 20000);
    redrawMemory.after20000 = residentKb();
    redrawMemory.heapAfter20000 = heapInUse();
}

std::string sizeLabel(const Size& s)
{
    return std::to_string(s.rings) + "x" + std::to_string(s.segments);
}

void summarise(const MedianReporter& reporter)
{
    const auto runKey = [](const std::string& name, const Size& s) {
        return name + "/rings:" + std::to_string(s.rings) + "/segments:" + std::to_string(s.segments);
    };
    const auto find = [](const std::map<std::string, double>& values, const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? NAN : it->second;
    };
    const auto ms = [&](const std::string& name, const Size& s) { return find(reporter.medians, runKey(name, s)); };
    const auto counter = [&](const std::string& name, const Size& s, const std::string& counterName) {
        return find(reporter.counterMedians, runKey(name, s) + "/" + counterName);
    };
    std::printf("\nSummary of this run\n\nMedians of each benchmark on its own (ms; ns per vertex of a frame):\n");
    std::printf("%-10s %9s %9s %9s %11s %9s %9s %9s %9s %9s\n", "size", "frame", "floor", "glut", "frame/glut",
                "own", "own ns/v", "arith", "calls", "calls ns/v");
    double perVertex90 = 0;
    double perVertex500 = 0;
    for (const Size& s : sizes) {
        const double frame = ms("BM_Frame", s);
        const double glut = ms("BM_GlutSolidSphere", s);
        const double own = ms("BM_OwnWork", s);
        const double calls = ms("BM_CallsAlone", s);
        const double vertices = static_cast<double>(frameVertices(s.rings, s.segments));
        std::printf("%-10s %9.3f %9.3f %9.3f %11.2f %9.3f %9.2f %9.3f %9.3f %9.2f\n", sizeLabel(s).c_str(), frame,
                    ms("BM_VertexBufferFloor", s), glut, frame / glut, own, own * 1e6 / vertices,
                    ms("BM_DemandedArithmetic", s), calls, calls * 1e6 / vertices);
        if (s.rings == 90)
            perVertex90 = frame / vertices;
        if (s.rings == 500)
            perVertex500 = frame / vertices;
    }

    std::printf("\nRatios measured in turns (medians of per-iteration ratios; these judge the targets):\n");
    std::printf("%-10s %12s %10s %10s %20s %18s\n", "size", "frame/floor", "own/arith", "own/frame",
                "(arith+calls)/arith", "own/(arith+calls)");
    bool targetsMet = true;
    for (const Size& s : sizes) {
        const auto turns = [&](const char* name) { return counter("BM_RatiosInTurns", s, name); };
        const double frameOverFloor = turns("frame_over_floor");
        const double ownOverArith = turns("own_over_arith");
        const double ownShare = turns("own_share");
        std::printf("%-10s %12.2f %10.2f %9.1f%% %20.2f %18.2f\n", sizeLabel(s).c_str(), frameOverFloor,
                    ownOverArith, 100 * ownShare, turns("arith_and_calls_over_arith"),
                    turns("own_over_arith_and_calls"));
        const bool ownMet = ownOverArith <= 1.5;
        const bool frameMet = frameOverFloor <= 1.5;
        std::printf("  own work <= 1.5x the demanded arithmetic: %s; frame <= 1.5x the floor: %s\n",
                    ownMet ? "met" : "MISSED", frameMet ? "met" : "MISSED");
        targetsMet = targetsMet && ownMet && frameMet;
        if (s.rings == 18) {
            const bool shareMet = ownShare <= 0.05;
            std::printf("  own work <= 5%% of a frame at 18x36: %s\n", shareMet ? "met" : "MISSED");
            targetsMet = targetsMet && shareMet;
        }
    }
    std::printf("(arith+calls)/arith is the lowest own/arith that sending a frame's calls allows, with no\n"
                "arithmetic of the drawing's own besides the demanded; own/(arith+calls) is how far above that\n"
                "the program's own work is)\n\n");
    const double growth = perVertex500 / perVertex90;
    std::printf("time per vertex, 500x1000 over 90x180: %.2f (target <= 1.5: %s)\n", growth,
                growth <= 1.5 ? "met" : "MISSED");
    targetsMet = targetsMet && growth <= 1.5;

    // Memory of the grids, through the allocator seam.
    const SphereGridAllocator saved = sphereGridAllocator;
    sphereGridAllocator = SphereGridAllocator{countingAllocate, countingRelease};
    for (const Size& s : sizes) {
        rings = s.rings;
        segments = s.segments;
        GridCount::peakBytes = 0;
        display();
        glFinish();
        const bool oneGrid = GridCount::peakBytes == oneGridBytes(s.rings, s.segments);
        std::printf("grid memory at %dx%d: peak %lld bytes (%s), %lld bytes left after the frame\n", s.rings,
                    s.segments, GridCount::peakBytes, oneGrid ? "one grid" : "MORE than one grid",
                    GridCount::liveBytes);
        targetsMet = targetsMet && oneGrid && GridCount::liveBytes == 0;
    }
    sphereGridAllocator = saved;
    rings = 18;
    segments = 36;
    std::printf("resident memory at 18x36, before the benchmarks: %ld kB after 10 redraws, %ld kB after 1,000, "
                "%ld kB after 10,000, %ld kB after 20,000\n",
                redrawMemory.after10, redrawMemory.after1000, redrawMemory.after10000, redrawMemory.after20000);
    std::printf("malloc'd bytes in use, all callers (Mesa and X included): %ld after 10 redraws, %ld after 10,000, "
                "%ld after 20,000\n",
                redrawMemory.heapAfter10, redrawMemory.heapAfter10000, redrawMemory.heapAfter20000);
    const bool oneGrid = redrawMemory.peakGridBytes == oneGridBytes(18, 36);
    const bool gridsFlat =
        redrawMemory.gridBytesAfter10 == 0 && redrawMemory.gridBytesAfter10000 == 0 && oneGrid;
    std::printf("grid memory held between frames: %lld bytes after 10 redraws, %lld after 10,000; peak %lld bytes, "
                "%s (%s)\n",
                redrawMemory.gridBytesAfter10, redrawMemory.gridBytesAfter10000, redrawMemory.peakGridBytes,
                oneGrid ? "one grid" : "MORE than one grid", gridsFlat ? "met" : "MISSED");
    targetsMet = targetsMet && gridsFlat;
    std::printf("all targets %s\n", targetsMet ? "met" : "NOT met");
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator policy, so that frames cost what they cost there.
    keepFreedMemoryForTheNextFrame();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(windowX, windowY);
    glutCreateWindow("Velmora benchmark");
    glutDisplayFunc([] {});
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent();
    initGraphics();
    vecNormalize(nullSinkLightDir);
    setUpViewControl();
    viewReshape(windowWidth, windowHeight);
    std::printf("GL renderer: %s, version %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    // --skip_memory leaves out the 10,000 redraws, for profiling one benchmark.
    bool skipMemory = false;
    for (int i = 1; i < argc; ++i)
        skipMemory = skipMemory || std::string(argv[i]) == "--skip_memory";
    benchmark::Initialize(&argc, argv);
    if (!skipMemory)
        measureRedrawMemory();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summarise(reporter);
    benchmark::Shutdown();
    return 0;
}
