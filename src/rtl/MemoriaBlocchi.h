#pragma once
// Memory for large stores: blocks of objects made at once, and an allocator for containers of
// large blocks filled at once.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace rtl {

// Storage for many objects of one type made at once, so that a large store costs one
// allocation per block rather than one per object. Every object made in it holds a
// reference; the block's memory goes back when the last of them is destroyed.
class BloccoOggetti {
public:
    BloccoOggetti(const BloccoOggetti &) = delete;
    BloccoOggetti &operator=(const BloccoOggetti &) = delete;
    void Trattieni() noexcept { Riferimenti.fetch_add(1, std::memory_order_relaxed); }
    void Rilascia() noexcept
    {
        if (Riferimenti.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    BloccoOggetti() = default;
    virtual ~BloccoOggetti() = default;

private:
    std::atomic<size_t> Riferimenti{1};
};

// Memory for a block, and its release with the same size and alignment.
void *AllocaMemoriaBlocco(size_t byte, size_t allineamento);
void LiberaMemoriaBlocco(void *p, size_t byte, size_t allineamento) noexcept;

// Allocator of containers of large blocks that are filled at once: mapped on their own, in huge
// pages where the system has them, so filling them costs a few page faults.
template <class T>
struct AllocatoreBlocchi {
    using value_type = T;
    AllocatoreBlocchi() = default;
    template <class U>
    AllocatoreBlocchi(const AllocatoreBlocchi<U> &) {}
    T *allocate(size_t n) { return static_cast<T *>(AllocaMemoriaBlocco(n * sizeof(T), alignof(T))); }
    void deallocate(T *p, size_t n) noexcept { LiberaMemoriaBlocco(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const AllocatoreBlocchi<U> &) const { return true; }
};

// Destroys an object made with new, or one made in a block.
template <class T>
struct RilascioOggetto {
    BloccoOggetti *Blocco = nullptr;
    RilascioOggetto() noexcept = default;
    explicit RilascioOggetto(BloccoOggetti *b) noexcept : Blocco(b) {}
    RilascioOggetto(std::default_delete<T>) noexcept {}
    void operator()(T *p) const noexcept
    {
        if (!Blocco) {
            delete p;
            return;
        }
        p->~T();
        Blocco->Rilascia();
    }
};

template <class T>
using PuntatoreOggetto = std::unique_ptr<T, RilascioOggetto<T>>;

// Makes default-constructed objects in blocks of a fixed number. One maker serves one thread.
template <class T>
class ProduttoreOggetti {
public:
    // Blocks of about 4 MB unless told how many objects each holds.
    explicit ProduttoreOggetti(size_t perBlocco = 0)
        : PerBlocco(perBlocco ? perBlocco : std::max<size_t>(1, (size_t(4) << 20) / sizeof(T)))
    {
    }
    ProduttoreOggetti(const ProduttoreOggetti &) = delete;
    ProduttoreOggetti &operator=(const ProduttoreOggetti &) = delete;
    ~ProduttoreOggetti()
    {
        if (Attuale) Attuale->Rilascia();
    }

    PuntatoreOggetto<T> Nuovo()
    {
        if (!Attuale || Attuale->Usati == PerBlocco) {
            Blocco *b = new Blocco(PerBlocco);
            if (Attuale) Attuale->Rilascia();
            Attuale = b;
        }
        T *p = new (Attuale->Memoria + Attuale->Usati) T();
        ++Attuale->Usati;
        Attuale->Trattieni();
        return PuntatoreOggetto<T>(p, RilascioOggetto<T>(Attuale));
    }

private:
    class Blocco final : public BloccoOggetti {
    public:
        explicit Blocco(size_t n)
            : Memoria(static_cast<T *>(AllocaMemoriaBlocco(n * sizeof(T), alignof(T)))), Capacita(n)
        {
        }
        ~Blocco() override { LiberaMemoriaBlocco(Memoria, Capacita * sizeof(T), alignof(T)); }
        T *Memoria;
        size_t Capacita;
        size_t Usati = 0;
    };
    size_t PerBlocco;
    Blocco *Attuale = nullptr;
};

} // namespace rtl
