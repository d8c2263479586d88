#include <cstdint>
#include <cstdlib>
#include <new>
#include "MemoriaBlocchi.h"
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace rtl {

namespace {
constexpr size_t PaginaGrande = size_t(2) << 20;
}

// Large blocks are mapped on their own, so that freeing a store gives its memory back to
// the system at once, and in huge pages where the system has them: a store of a million
// objects then costs a few hundred page faults rather than a hundred thousand.
void *AllocaMemoriaBlocco(size_t byte, size_t allineamento)
{
#ifdef __linux__
    if (byte >= PaginaGrande && allineamento <= PaginaGrande) {
        const size_t arrotondati = (byte + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
        void *m = mmap(nullptr, arrotondati + PaginaGrande, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        // keep the part that starts on a huge-page boundary
        const uintptr_t inizio = reinterpret_cast<uintptr_t>(m);
        const uintptr_t allineato = (inizio + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
        if (allineato > inizio)
            munmap(m, allineato - inizio);
        const uintptr_t fine = inizio + arrotondati + PaginaGrande;
        // NOLINTBEGIN(performance-no-int-to-ptr): the mapping is trimmed by address; no code
        // around mmap has anything for the optimiser to gain
        if (fine > allineato + arrotondati)
            munmap(reinterpret_cast<void *>(allineato + arrotondati), fine - allineato - arrotondati);
        void *p = reinterpret_cast<void *>(allineato);
        // NOLINTEND(performance-no-int-to-ptr)
        madvise(p, arrotondati, MADV_HUGEPAGE);
        return p;
    }
#endif
    void *p = std::aligned_alloc(allineamento, (byte + allineamento - 1) / allineamento * allineamento);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void LiberaMemoriaBlocco(void *p, size_t byte, size_t allineamento) noexcept
{
#ifdef __linux__
    if (byte >= PaginaGrande && allineamento <= PaginaGrande) {
        munmap(p, (byte + PaginaGrande - 1) / PaginaGrande * PaginaGrande);
        return;
    }
#endif
    (void)byte;
    (void)allineamento;
    std::free(p);
}

} // namespace rtl
