#pragma once
// Multi-resolution layout. The 2D control layer is authored for a fixed landscape reference screen; these
// operations turn reference pixels into device pixels and stretch scene objects horizontally so they keep
// their look on other aspect ratios. No state: every call reads the screen size (whole pixels) as the
// engine reports it at that moment.
//
// Three references, each in its own operations: 800 wide (getX, percX) and 480 high (getY, percY) for pixel
// sizes; aspect 960:640 for stretching objects (makeMultiresObject, getMultiObjectX/Y, getMultiObjPosX);
// aspect 800:480 for stretching a point (getVector3). All arithmetic is single precision in the order
// written in the .cpp, so results match to the last bit.
#include <glm/vec3.hpp>

#include "platform/scene/Transform.h"

class Utils {
public:
    /// Device pixels for a horizontal size in 800-wide reference pixels: getX(800) is the screen width.
    static float getX(float valX);
    /// Device pixels for a vertical size in 480-high reference pixels.
    static float getY(float valY);
    /// The same as getX.
    static float percX(float valX);
    /// The same as getY.
    static float percY(float valY);
    /// The point with x stretched from an 800:480 screen to this one; y and z unchanged.
    static glm::vec3 getVector3(glm::vec3 vect);
    /// Stretches the object's local scale x and local position x from a 960:640 screen to this one by
    /// (W / H) / 1.5. Not idempotent: apply it once, at creation.
    static void makeMultiresObject(tw::Transform& obj);
    /// The stretched local scale x, without applying it.
    static float getMultiObjectX(const tw::Transform& obj);
    /// Local scale y times (960 / 640) times W / H.
    static float getMultiObjectY(const tw::Transform& obj);
    /// A local x stretched from 960:640 to this screen.
    static float getMultiObjPosX(float x);
    /// True in the frame in which the Escape key (the device's back key) went down.
    static bool isBackKeyPressed();
    /// True when the device reports the network reachable, through a carrier or a local network.
    static bool isInternetConnected();
};
