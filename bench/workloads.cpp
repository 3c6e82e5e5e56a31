// The benchmarks' workloads, placed in the scene exactly as display places
// the program's spheres, each frame ending with glFinish.
#define GL_GLEXT_PROTOTYPES 1
#include "workloads.h"

#include "sinks.h"

#include "app/app.h"
#include "app/scene_frame.h"

#include <GL/freeglut.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

namespace {

// A comparison frame, composed as display composes the program's.
template <typename DrawAt>
void comparisonFrame(DrawAt drawAt)
{
    composeFrame(drawAt);
    glFinish();
}

FloorFrame::Mesh uploadMesh(void (*draw)(float, int, int))
{
    MeshCapture capture;
    CaptureSink::capturing = &capture;
    draw(sphereRadius, rings, segments);
    CaptureSink::capturing = nullptr;
    FloorFrame::Mesh mesh;
    glGenBuffers(4, mesh.buffers);
    const std::vector<float>* arrays[4] = {&capture.trianglePositions, &capture.triangleColours, &capture.quadPositions,
                                           &capture.quadColours};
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

void drawMesh(const FloorFrame::Mesh& mesh)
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

} // namespace

long long frameVertices(int rings, int segments)
{
    return 2LL * (6LL * segments + 4LL * (rings - 1) * segments);
}

void programFrame()
{
    display();
    glFinish();
}

void programFramesThenFinish()
{
    for (int i = 0; i < framesBeforeFinish; ++i)
        display();
    glFinish();
}

GlutSphereFrame::GlutSphereFrame()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

GlutSphereFrame::~GlutSphereFrame()
{
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
}

void GlutSphereFrame::operator()() const
{
    comparisonFrame([](int) { glutSolidSphere(sphereRadius, segments, rings + 1); });
}

FloorFrame::FloorFrame()
    : faceted_(uploadMesh(drawFacetedSphereTo<CaptureSink>)), smooth_(uploadMesh(drawSmoothSphereTo<CaptureSink>))
{
}

FloorFrame::~FloorFrame()
{
    glDeleteBuffers(4, faceted_.buffers);
    glDeleteBuffers(4, smooth_.buffers);
}

void FloorFrame::operator()() const
{
    comparisonFrame([this](int sphere) { drawMesh(sphere == 0 ? faceted_ : smooth_); });
}

void ownWork()
{
    drawFacetedSphereTo<NullSink>(sphereRadius, rings, segments);
    drawSmoothSphereTo<NullSink>(sphereRadius, rings, segments);
}

DemandedArithmetic::DemandedArithmetic()
    : phis_(rings), thetas_(segments), facetedFaces_(2LL * segments + (rings - 1LL) * segments)
{
    using namespace sphereAngles;
    for (int i = 0; i < rings; ++i)
        phis_[i] = (i + 1) * latitudeSpan / (rings + 1) - quarterTurn;
    for (int j = 0; j < segments; ++j)
        thetas_[j] = j * longitudeSpan * 2 / segments;
}

void DemandedArithmetic::operator()() const
{
    double sum = 0;
    for (int sphere = 0; sphere < 2; ++sphere) {
        for (const double phi : phis_)
            sum += std::cos(phi) + std::sin(phi);
        for (const double theta : thetas_)
            sum += std::cos(theta) + std::sin(theta);
    }
    double square = 3.9;
    for (long long f = 0; f < facetedFaces_; ++f) {
        sum += std::pow(square, 0.5);
        square += 1e-9;
    }
    benchmark::DoNotOptimize(sum);
}

CallsOfAFrame::CallsOfAFrame() : grid_(buildSphereGrid(rings, segments)) {}

CallsOfAFrame::~CallsOfAFrame()
{
    releaseSphereGrid(grid_);
}

void CallsOfAFrame::operator()() const
{
    sphere<true>();
    sphere<false>();
}

// A faceted face sets one colour before its first corner, a smooth one a
// colour before every corner.
template <bool faceted>
void CallsOfAFrame::sphere() const
{
    const auto corner = [](const Vec3& p, bool first) {
        if (first || !faceted)
            NullSink::colour(p.z, p.z, p.z);
        NullSink::vertex(p.x, p.y, p.z);
    };
    const int n = grid_.segments;
    const auto after = [n](int j) { return j + 1 == n ? 0 : j + 1; };
    NullSink::begin(SinkPrimitive::triangles);
    const std::pair<const Vec3*, Vec3> caps[] = {{grid_.rows[0], southPole}, {grid_.rows[grid_.rings - 1], northPole}};
    for (const auto& [row, pole] : caps)
        for (int j = 0; j < n; ++j) {
            corner(row[j], true);
            corner(row[after(j)], false);
            corner(pole, false);
        }
    NullSink::end();
    NullSink::begin(SinkPrimitive::quads);
    for (int r = 0; r + 1 < grid_.rings; ++r)
        for (int j = 0; j < n; ++j) {
            corner(grid_.rows[r][j], true);
            corner(grid_.rows[r][after(j)], false);
            corner(grid_.rows[r + 1][after(j)], false);
            corner(grid_.rows[r + 1][j], false);
        }
    NullSink::end();
}
