/*
 * Checks class identity that works without RTTI: a function that throws an object's pointer as its
 * own class lets a catch clause do the work of dynamic_cast and yields the mangled name. The
 * thrower has to be the one made for the object's real class, since the Base reference alone does
 * not tell it.
 */
#include "engine/core/class_id.h"

#include <gtest/gtest.h>

#include <string>
#if __cpp_rtti
#include <typeinfo>
#endif

namespace engine::detail {
namespace {

struct Base {
  virtual ~Base() = default;
};
struct Talks {
  virtual ~Talks() = default;
};
struct Plain : Base {};
struct Chatty : Base, Talks {};
struct Chattier : Chatty {};

// A thrown pointer is caught as its own class, any base (a second one too), and nothing else.
TEST(ClassIdTest, CaughtAsAnswersAsDynamicCastDoes) {
  Chattier chattier;
  Plain plain;
  Base &someChattier = chattier, &somePlain = plain;
  const OwnClassThrower<Base> throwChattier = &ThrowAsOwnClass<Chattier, Base>;
  const OwnClassThrower<Base> throwPlain = &ThrowAsOwnClass<Plain, Base>;
  EXPECT_EQ(CaughtAs<Chattier>(throwChattier, someChattier), &chattier);
  EXPECT_EQ(CaughtAs<Chatty>(throwChattier, someChattier), &chattier);
  // Talks is the second base, so its part of the object usually has another address; the expected
  // pointer needs the same cast.
  EXPECT_EQ(CaughtAs<Talks>(throwChattier, someChattier), static_cast<Talks*>(&chattier));
  EXPECT_EQ(CaughtAs<Talks>(throwPlain, somePlain), nullptr);
  EXPECT_EQ(CaughtAs<Chatty>(throwPlain, somePlain), nullptr);
}

TEST(ClassIdTest, NamesAreTheMangledOnesOfTheObjectsOwnClass) {
  Chattier chattier;
  Base& someChattier = chattier;
  const std::string name = MangledClassName<Base>(&ThrowAsOwnClass<Chattier, Base>, someChattier);
  // Itanium mangling puts a name's length before it, and Chattier has 8 letters.
  EXPECT_NE(name.find("8Chattier"), std::string::npos) << name;
  EXPECT_EQ(name, MangledClassName<Chattier>());
#if __cpp_rtti
  EXPECT_EQ(name, typeid(Chattier).name());
#endif
}

TEST(ClassIdTest, EachClassHasOneIdOfItsOwn) {
  EXPECT_EQ(ClassId<Plain>(), ClassId<Plain>());
  EXPECT_NE(ClassId<Plain>(), ClassId<Chatty>());
  EXPECT_NE(ClassId<Plain>(), 0u);
}

}  // namespace
}  // namespace engine::detail
