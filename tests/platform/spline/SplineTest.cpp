#include "platform/spline/Spline.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using tw::Ease;

namespace {

using Path = std::vector<glm::vec3>;

const Path kZigzag = {{0, 0, 0}, {10, 0, 5}, {20, 3, -5}, {30, 0, 5}, {40, -2, 0}};
// Uneven spacing: a close pair, then long legs, then a close pair again.
const Path kUneven = {{0, 0, 0}, {1, 0, 0}, {1.5f, 0.5f, 0}, {40, 20, 10}, {41, 20, 10}, {0, 0, 30}};
// A corner visited twice in a row is one point, not a zero-length segment.
const Path kRepeat = {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}};

/// The length by a walk far finer than the path's own table.
float pathLengthEstimate(const Path& p) {
    tw::SplinePath path(p, 2000.0f);
    float sum = 0;
    glm::vec3 prev = path.pointAt(0);
    for (int i = 1; i <= 20000; ++i) {
        glm::vec3 q = path.pointAt(i / 20000.0f);
        sum += glm::distance(prev, q);
        prev = q;
    }
    return sum;
}

TEST(Spline, PassesThroughEveryPointInOrder) {
    for (const Path* path : {&kZigzag, &kUneven, &kRepeat}) {
        const Path& p = *path;
        tw::SplinePath curve(p);
        EXPECT_EQ(tw::pointOnPath(p, 0.0f), p.front());
        EXPECT_LT(glm::distance(tw::pointOnPath(p, 1.0f), p.back()), 1e-4f);
        // Walk the curve densely; each point must be met (within the walk's spacing), and in order.
        float searchFrom = 0.0f;
        for (const glm::vec3& target : p) {
            float best = std::numeric_limits<float>::max();
            float bestT = searchFrom;
            for (int i = int(searchFrom * 20000); i <= 20000; ++i) {
                float d = glm::distance(curve.pointAt(i / 20000.0f), target);
                if (d < best) {
                    best = d;
                    bestT = i / 20000.0f;
                }
                if (best < 0.01f && d > 1.0f)
                    break; // passed it; the rest may come back near it later
            }
            EXPECT_LT(best, 0.01f) << "point " << target.x << "," << target.y << "," << target.z;
            searchFrom = bestT;
        }
    }
}

TEST(Spline, ParameterIsAFractionOfTheLength) {
    // On a straight line of uneven spacing the curve stays on the line and t measures distance.
    const Path line = {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {100, 0, 0}};
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        glm::vec3 p = tw::pointOnPath(line, t);
        EXPECT_NEAR(p.x, 100.0f * t, 0.01f) << t;
        EXPECT_NEAR(std::hypot(p.y, p.z), 0.0f, 1e-4f);
    }
    // More samples measure a curve better; the default is already close.
    float fine = pathLengthEstimate(kZigzag);
    glm::vec3 coarseMid = tw::pointOnPath(kZigzag, 0.5f, 1.0f);
    glm::vec3 defaultMid = tw::pointOnPath(kZigzag, 0.5f);
    glm::vec3 fineMid = tw::pointOnPath(kZigzag, 0.5f, 2000.0f);
    EXPECT_LT(glm::distance(defaultMid, fineMid), 0.01f * fine);
    EXPECT_LE(glm::distance(defaultMid, fineMid), glm::distance(coarseMid, fineMid));
}

// One frame after another, as a component calls it: the step never exceeds the speed, a steady run
// keeps to the speed, and the run ends on the last point and stays there.
TEST(Spline, MovesAtMostMaxSpeedPerCallAndStopsAtTheEnd) {
    struct Case {
        const Path* path;
        Ease ease;
        bool in, out;
    };
    const Case cases[] = {
        {&kZigzag, Ease::linear, false, false},       {&kUneven, Ease::linear, false, false},
        {&kRepeat, Ease::linear, false, false},       {&kZigzag, Ease::easeInOutSine, true, true},
        {&kUneven, Ease::easeInOutExpo, true, false}, {&kZigzag, Ease::easeOutBack, true, true},
        {&kUneven, Ease::easeInElastic, false, true},
    };
    const float speed = 40.0f, dt = 1.0f / 60.0f, step = speed * dt;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tw::easeName(c.ease)) + (c.in ? " in" : "") + (c.out ? " out" : ""));
        const Path& p = *c.path;
        float length = pathLengthEstimate(p);
        glm::vec3 pos = p.front();
        float t = 0.0f, lastT = 0.0f;
        int frames = 0;
        while (t < 1.0f && frames < 100000) {
            glm::vec3 next = tw::moveOnPath(p, pos, t, speed, 100.0f, c.ease, c.in, c.out, dt);
            ASSERT_LE(glm::distance(pos, next), step * 1.0001f) << "frame " << frames;
            ASSERT_GE(t, lastT);
            // A steady run covers the whole step along the curve (the straight-line move is less in bends).
            if (!c.in && !c.out && t < 1.0f) {
                EXPECT_NEAR((t - lastT) * length, step, 0.01f * step) << "frame " << frames;
            }
            pos = next;
            lastT = t;
            ++frames;
        }
        EXPECT_EQ(t, 1.0f);
        EXPECT_LT(glm::distance(pos, p.back()), 1e-3f);
        float runTime = frames * dt;
        if (!c.in && !c.out)
            EXPECT_NEAR(runTime, length / speed, 2 * dt);
        else
            EXPECT_GT(runTime, length / speed); // easing never beats the speed, it only slows the ends
        for (int i = 0; i < 3; ++i) {
            glm::vec3 again = tw::moveOnPath(p, pos, t, speed, 100.0f, c.ease, c.in, c.out, dt);
            EXPECT_EQ(t, 1.0f);
            EXPECT_LT(glm::distance(again, p.back()), 1e-3f);
        }
    }
}

TEST(Spline, EaseNamesTheFamilyAndTheFlagsPickTheEnds) {
    const Path line = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};
    const float dt = 0.5f, speed = 40.0f; // the raw parameter advances 0.2 per call
    struct Case {
        Ease ease;
        bool in, out;
        float expectX; // after one call from the start
    };
    const Case cases[] = {
        {Ease::linear, false, false, 20.0f},
        {Ease::easeInOutQuad, false, false, 20.0f},       // neither end: a steady run
        {Ease::easeOutQuad, true, false, 100.0f * 0.04f}, // in: 0.2 squared
        {Ease::easeInQuad, true, true, 100.0f * 0.08f},   // in-out: 2 * 0.2 squared
        {Ease::easeInCubic, false, true, 20.0f},          // out: would run ahead of the speed; capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::easeName(c.ease));
        float t = 0.0f;
        glm::vec3 p = tw::moveOnPath(line, line[0], t, speed, 100.0f, c.ease, c.in, c.out, dt);
        EXPECT_NEAR(p.x, c.expectX, 0.01f);
    }
}

TEST(Spline, PointAwayFromThePathHeadsForItAtTheSpeed) {
    const Path line = {{0, 0, 0}, {100, 0, 0}};
    float t = 0.0f;
    glm::vec3 p = tw::moveOnPath(line, {0, 10, 0}, t, 4.0f, 100.0f, Ease::linear, false, false, 0.5f);
    EXPECT_LT(glm::distance(p, glm::vec3(0, 8, 0)), 1e-4f);
    EXPECT_EQ(t, 0.0f);
}

// The free functions keep recently measured paths; a changed point list must never get an old curve.
TEST(Spline, RecentPathsAreNeverServedForChangedPoints) {
    Path p = {{0, 0, 0}, {10, 0, 0}};
    EXPECT_NEAR(tw::pointOnPath(p, 1.0f).x, 10.0f, 1e-4f);
    p[1].x = 20.0f;
    EXPECT_NEAR(tw::pointOnPath(p, 1.0f).x, 20.0f, 1e-4f);
    EXPECT_NEAR(tw::pointOnPath(p, 1.0f, 3.0f).x, 20.0f, 1e-4f);
    // More distinct paths in turn than are kept, then back to each one.
    for (int round = 0; round < 2; ++round)
        for (int i = 1; i <= 12; ++i)
            EXPECT_NEAR(tw::pointOnPath({{0, 0, 0}, {float(i), 0, 0}}, 0.5f).x, i * 0.5f, 1e-4f);
}

TEST(Spline, DegenerateInputsNeverCrash) {
    const glm::vec3 here{1, 2, 3};
    float t = 0.3f;
    EXPECT_EQ(tw::moveOnPath({}, here, t, 40, 100, Ease::linear, false, false, 0.1f), here);
    EXPECT_EQ(t, 0.3f);
    EXPECT_EQ(tw::pointOnPath({}, 0.5f), glm::vec3(0.0f));

    const Path one = {{5, 5, 5}};
    EXPECT_EQ(tw::moveOnPath(one, here, t, 40, 100, Ease::linear, false, false, 0.1f), one[0]);
    EXPECT_EQ(t, 1.0f);
    EXPECT_EQ(tw::pointOnPath(one, 0.5f), one[0]);
    const Path same = {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}};
    t = 0.0f;
    EXPECT_EQ(tw::moveOnPath(same, here, t, 40, 100, Ease::linear, false, false, 0.1f), same[0]);
    EXPECT_EQ(tw::pointOnPath(same, 0.5f), same[0]);

    const Path two = {{0, 0, 0}, {10, 0, 0}};
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        // No time, no speed: nothing moves.
        t = 0.5f;
        EXPECT_EQ(tw::moveOnPath(two, here, t, 40, 100, Ease::linear, false, false, bad), here);
        EXPECT_EQ(tw::moveOnPath(two, here, t, bad, 100, Ease::linear, false, false, 0.1f), here);
        // A broken parameter starts over; a broken smoothness measures coarsely.
        t = bad == 0.0f ? 2.0f : bad;
        glm::vec3 p = tw::moveOnPath(two, two[0], t, 40, bad, Ease::linear, false, false, 0.1f);
        EXPECT_TRUE(std::isfinite(t) && t >= 0.0f && t <= 1.0f) << t;
        EXPECT_TRUE(std::isfinite(p.x));
    }
}

} // namespace
