// The summary and the targets. The own work's floor is the demanded
// arithmetic plus the frame's calls alone; the frame's floor is the same
// meshes from vertex buffers.
#include "summary.h"

#include "workloads.h"

#include <cmath>
#include <cstdio>

// Results are gathered while the benchmarks run and judged once they are done. The reporter files
// times and counters under a text key, and the summary rebuilds the same key from each size to
// look them up. A result that was not recorded comes back as NaN, which passes through the
// arithmetic and fails the comparisons, so its target counts as missed. The plain times fill the
// first table and the growth target; the ratios taken in turns decide the others.
void MedianReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median is kept; a single run stands for itself.
    for (const Run& run : runs) {
        // Only the function name and the arguments go into the key, so it must stay equal to what
        // runKey builds.
        const std::string key = run.run_name.function_name + "/" + run.run_name.args;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // The first plain run is stored and later ones are skipped, but a median aggregate
        // overwrites it.
        if (median || (run.run_type == Run::RT_Iteration && !medians.count(key))) {
            // The time is per iteration and in the benchmark's own unit, milliseconds as
            // applySizes sets it.
            medians[key] = run.GetAdjustedRealTime();
            for (const auto& counter : run.counters)
                counterMedians[key + "/" + counter.first] = counter.second.value;
        }
    }
}

namespace {

std::string sizeLabel(const Size& s)
{
    return std::to_string(s.rings) + "x" + std::to_string(s.segments);
}

// The argument names and their order must match ArgNames in applySizes; otherwise every lookup
// gives NaN.
std::string runKey(const std::string& name, const Size& s)
{
    return name + "/rings:" + std::to_string(s.rings) + "/segments:" + std::to_string(s.segments);
}

double find(const std::map<std::string, double>& values, const std::string& key)
{
    const auto it = values.find(key);
    return it == values.end() ? NAN : it->second;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

bool summarise(const MedianReporter& reporter)
{
    const auto ms = [&](const std::string& name, const Size& s) { return find(reporter.medians, runKey(name, s)); };
    const auto turns = [&](const Size& s, const std::string& counter) {
        return find(reporter.counterMedians, runKey("BM_RatiosInTurns", s) + "/" + counter);
    };
    std::printf("\nSummary of this run\n\nMedians of each benchmark on its own (ms; ns per vertex of a frame):\n");
    std::printf("%-10s %9s %9s %9s %11s %9s %9s %9s %9s %11s\n", "size", "frame", "vb floor", "glut", "frame/glut",
                "own", "own ns/v", "arith", "calls", "floor ns/v");
    // These stay NaN if no size has 90 or 500 rings, and the growth target is then missed.
    double perVertex90 = NAN;
    double perVertex500 = NAN;
    for (const Size& s : benchSizes) {
        const double frame = ms("BM_Frame", s);
        const double glut = ms("BM_GlutSolidSphere", s);
        const double own = ms("BM_OwnWork", s);
        const double arith = ms("BM_DemandedArithmetic", s);
        const double calls = ms("BM_CallsAlone", s);
        const double vertices = static_cast<double>(frameVertices(s.rings, s.segments));
        // Milliseconds times 1e6 are nanoseconds: 1 ms at 18x36, with 5328 vertices, prints as
        // about 187.69 ns per vertex.
        std::printf("%-10s %9.3f %9.3f %9.3f %11.2f %9.3f %9.2f %9.3f %9.3f %11.2f\n", sizeLabel(s).c_str(), frame,
                    ms("BM_VertexBufferFloor", s), glut, frame / glut, own, own * 1e6 / vertices, arith, calls,
                    (arith + calls) * 1e6 / vertices);
        if (s.rings == 90)
            perVertex90 = frame / vertices;
        if (s.rings == 500)
            perVertex500 = frame / vertices;
    }

    std::printf("\nRatios measured in turns (medians of per-iteration ratios; these judge the targets):\n");
    std::printf("%-10s %14s %11s %10s %20s\n", "size", "frame/vb floor", "own/floor", "own/frame",
                "(arith+calls)/arith");
    bool met = true;
    for (const Size& s : benchSizes) {
        const double frameOverFloor = turns(s, "frame_over_vb_floor");
        const double ownOverFloor = turns(s, "own_over_floor");
        const double ownShare = turns(s, "own_share");
        std::printf("%-10s %14.2f %11.2f %9.1f%% %20.2f\n", sizeLabel(s).c_str(), frameOverFloor, ownOverFloor,
                    100 * ownShare, turns(s, "floor_over_arith"));
        std::printf("  own work <= 1.25x its floor: %s; frame <= 1.4x the vertex-buffer floor: %s\n",
                    verdict(ownOverFloor <= 1.25), verdict(frameOverFloor <= 1.4));
        met = met && ownOverFloor <= 1.25 && frameOverFloor <= 1.4;
        // The share of a frame is printed for each size but judged only at 18 rings.
        if (s.rings == 18) {
            std::printf("  own work <= 3%% of a frame at 18x36: %s\n", verdict(ownShare <= 0.03));
            met = met && ownShare <= 0.03;
        }
    }
    std::printf("(the own work's floor is the demanded arithmetic, a cosine and a sine per ring and per longitude\n"
                "index and a pow per faceted face, plus the frame's calls alone)\n\n");
    // Both values are milliseconds per vertex, so the units cancel; 1.0 would mean that the cost
    // grows exactly with the vertex count.
    const double growth = perVertex500 / perVertex90;
    std::printf("time per vertex, 500x1000 over 90x180: %.2f (target <= 1.5: %s)\n", growth, verdict(growth <= 1.5));
    met = met && growth <= 1.5;
    std::printf("all targets %s\n", met ? "met" : "NOT met");
    return met;
}
