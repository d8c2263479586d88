#include <cstdlib>
#include <new>
#include "TStringList.h"
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace rtl {

namespace {
constexpr size_t PaginaGrande = size_t(2) << 20;
}

void *AllocaMemoriaBlocco(size_t byte, size_t allineamento)
{
    if (byte >= PaginaGrande) {
        // Whole huge pages: a store of a million objects then costs a few hundred page
        // faults rather than a hundred thousand.
        const size_t arrotondati = (byte + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
        void *p = std::aligned_alloc(PaginaGrande, arrotondati);
        if (!p) throw std::bad_alloc();
#ifdef __linux__
        madvise(p, arrotondati, MADV_HUGEPAGE);
#endif
        return p;
    }
    void *p = std::aligned_alloc(allineamento, (byte + allineamento - 1) / allineamento * allineamento);
    if (!p) throw std::bad_alloc();
    return p;
}

void LiberaMemoriaBlocco(void *p) noexcept { std::free(p); }

} // namespace rtl
