// CHOLMOD loaded on demand: the library the build found loads with every function the
// factorization calls; a library that is not there, or is no CHOLMOD, is a failure in words.
#include "sparse/cholmod_library.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CholmodLibrary, TheBuildsLibraryLoadsOnceWithEveryFunction) {
  const sparse::CholmodLoad& load = sparse::cholmod_library();
  ASSERT_TRUE(load.loaded) << load.failure;
  EXPECT_EQ("", load.failure);
  const sparse::CholmodLibrary& f = load.functions;
  for (const void* function :
       {reinterpret_cast<const void*>(f.start), reinterpret_cast<const void*>(f.finish),
        reinterpret_cast<const void*>(f.analyze), reinterpret_cast<const void*>(f.factorize),
        reinterpret_cast<const void*>(f.solve2), reinterpret_cast<const void*>(f.free_dense),
        reinterpret_cast<const void*>(f.free_factor)})
    EXPECT_NE(nullptr, function);
  EXPECT_EQ(&load, &sparse::cholmod_library());
}

TEST(CholmodLibrary, AMissingLibraryOrOneWithoutCholmodIsAFailureInWords) {
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case& c : {Case{"libtragwerk-kein-cholmod.so.0", "libtragwerk-kein-cholmod.so.0"},
                        Case{"libm.so.6", "cholmod_l_start"}}) {
    const sparse::CholmodLoad load = sparse::load_cholmod_library(c.name);
    EXPECT_FALSE(load.loaded) << c.name;
    EXPECT_NE(std::string::npos, load.failure.find(c.says)) << load.failure;
    EXPECT_EQ(nullptr, load.functions.start) << c.name;
  }
}

}  // namespace
