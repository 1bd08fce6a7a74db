/*
 * Scales layout values from a reference screen to the size the current engine reports. Pixel sizes
 * follow one screen dimension, while horizontal scene values scale by the ratio of the two aspects
 * and so stay unchanged on a screen of the reference shape. The last two functions are plain
 * queries for a key and the network.
 */
#include "controls/Utils.h"

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"

namespace {
float screenW() {
    return float(tw::Engine::current().screen().width);
}
float screenH() {
    return float(tw::Engine::current().screen().height);
}
} // namespace

// The neutral "* 100 / 100" is part of the order of operations the results are defined by.
float Utils::getX(float valX) {
    // On a screen 1600 pixels wide, 400 is half the reference width and gives 800.
    return ((valX / 800.0f) * 100.0f) / 100.0f * screenW();
}

float Utils::getY(float valY) {
    return ((valY / 480.0f) * 100.0f) / 100.0f * screenH();
}

float Utils::percX(float valX) {
    return ((valX / 800.0f) * 100.0f) / 100.0f * screenW();
}

float Utils::percY(float valY) {
    return ((valY / 480.0f) * 100.0f) / 100.0f * screenH();
}

glm::vec3 Utils::getVector3(glm::vec3 vect) {
    // On a 1920 x 1080 screen, x = 100 becomes 60 * 1920 / 1080, about 106.7.
    vect.x = ((vect.x * 480.0f) / 800.0f * screenW()) / screenH();
    return vect;
}

void Utils::makeMultiresObject(tw::Transform& obj) {
    glm::vec3 s = obj.localScale();
    // At 1920 x 1080 both x values grow by 1.778 / 1.5, about 1.185.
    obj.setLocalScale({((s.x * 640.0f) / 960.0f * screenW()) / screenH(), s.y, s.z});
    glm::vec3 p = obj.localPosition();
    obj.setLocalPosition({((p.x * 640.0f) / 960.0f * screenW()) / screenH(), p.y, p.z});
}

float Utils::getMultiObjectX(const tw::Transform& obj) {
    return ((obj.localScale().x * 640.0f) / 960.0f * screenW()) / screenH();
}

float Utils::getMultiObjectY(const tw::Transform& obj) {
    return ((obj.localScale().y * 960.0f) / 640.0f * screenW()) / screenH();
}

float Utils::getMultiObjPosX(float x) {
    return ((x * 640.0f) / 960.0f * screenW()) / screenH();
}

bool Utils::isBackKeyPressed() {
    return tw::Engine::current().input().keyDown("escape");
}

bool Utils::isInternetConnected() {
    return tw::Device::of(tw::Engine::current()).networkReachability() != tw::NetworkReachability::NotReachable;
}
