// platform/vectorbuilds.h
// The pixel loops' builds for wider vectors. On x86 a loop is built for AVX2 beside the
// baseline and the processor running the game picks one: KIPKIP_AVX2_CLONES has the loader
// pick (a function built twice), and KIPKIP_AVX2_BUILD builds a function for AVX2 alone, which
// is called only where CpuHasAvx2() says so. Elsewhere (WebAssembly among them) nothing is
// picked at run time: both build the one baseline loop and CpuHasAvx2() is false.
#pragma once

namespace kipkip {

#if defined(__x86_64__) || defined(__i386__)
#define KIPKIP_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#define KIPKIP_AVX2_BUILD [[gnu::target("avx2")]]

inline bool CpuHasAvx2()
{
    return __builtin_cpu_supports("avx2") != 0;
}
#else
#define KIPKIP_AVX2_CLONES
#define KIPKIP_AVX2_BUILD

inline bool CpuHasAvx2()
{
    return false;
}
#endif

}  // namespace kipkip
