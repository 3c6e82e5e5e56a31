// Every call test starts from the program's start state: before each test,
// each subsystem's own reset (View control, the geometry, the tessellation)
// and the recording's. A test that changes a global and fails half-way
// leaves nothing behind for the next one.
#include "recording_gl.h"

#include "app/app.h"
#include "geometry/geometry_state.h"
#include "geometry/sphere.h"
#include "view/view_state.h"

#include <gtest/gtest.h>

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        viewResetState();
        resetGeometryState();
        resetTessellation();
        recording::reset();
    }
};

// Registered before GoogleTest's main runs the tests; GoogleTest owns it.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return true;
}();

} // namespace
