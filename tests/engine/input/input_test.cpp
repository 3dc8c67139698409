/*
 * Pushes events into an Input and checks what a frame sees of them. Events wait until
 * beginFrame(), which makes them current and drops those of the frame before, while held keys and
 * pointer positions carry over.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Input, EventsReachTheNextFrameAndAPressCountsForOneFrame) {
  Input input;
  input.push(KeyDown{Key::Back});
  input.push(PointerDown{2, {10, 20}});
  EXPECT_TRUE(input.events().empty());
  input.beginFrame();
  EXPECT_EQ(input.events().size(), 2u);
  EXPECT_TRUE(input.pressed(Key::Back));
  EXPECT_TRUE(input.primaryWentDown());
  EXPECT_EQ(input.primaryPointer(), Vec2(10, 20));
  // Pointer 2 is still down, so it stays primary although the mouse has joined it.
  input.push(PointerDown{kMousePointer, {1, 2}});
  input.push(PointerMove{2, {15, 20}});
  input.beginFrame();
  EXPECT_FALSE(input.pressed(Key::Back));
  EXPECT_TRUE(input.held(Key::Back));
  EXPECT_FALSE(input.primaryWentDown());  // a second pointer is not the primary one
  EXPECT_EQ(input.pointer(2), Vec2(15, 20));
  EXPECT_EQ(input.primaryPointer(), Vec2(15, 20));
  input.push(PointerUp{2, {15, 20}});
  input.beginFrame();
  EXPECT_EQ(input.primaryPointer(), Vec2(1, 2));  // the next one takes over
  input.push(KeyUp{Key::Back});
  input.push(PointerUp{kMousePointer, {1, 2}});
  input.beginFrame();
  EXPECT_FALSE(input.held(Key::Back));
  EXPECT_FALSE(input.primaryPointer());
}

TEST(Input, AClickThatLiftsInTheFrameItWentDownStillSaysWhere) {
  Input input;
  input.push(PointerDown{kMousePointer, {30, 40}});
  input.push(PointerUp{kMousePointer, {30, 40}});
  input.beginFrame();
  EXPECT_TRUE(input.primaryWentDown());
  EXPECT_EQ(input.primaryWentDownAt(), Vec2(30, 40));
  // The pointer has already lifted by the end of the frame, so the place of the press is kept
  // apart from the current position and lasts one frame.
  EXPECT_FALSE(input.primaryPointer());
  input.beginFrame();
  EXPECT_FALSE(input.primaryWentDownAt());
}

}  // namespace
}  // namespace engine
