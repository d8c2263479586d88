#include "SalvataggiInParallelo.h"
#include <QSemaphore>
#include <condition_variable>
#include <deque>
#include <mutex>
#include "FileTesto.h"
#include "Parallelo.h"

namespace rtl {

namespace {
SalvataggiInParallelo *Aperto = nullptr;
}

struct SalvataggiInParallelo::Stato {
    // Bounds the pictures waiting, so that a picture redrawn meanwhile is seldom copied.
    QSemaphore Posti{static_cast<int>(2 * FiliDelProgramma())};
    std::mutex Guardia;
    std::condition_variable Finita;
    size_t InCorso = 0;                     // saves given and not yet done (or failed)
    std::deque<std::exception_ptr> Esiti;   // one per save, in the order given
    size_t PrimoEsito = 0;                  // index of Esiti.front()

    // The waiting thread takes work from the pool's queue meanwhile, saves or not: all of it
    // stands between the command and its end.
    void AttendiTutte()
    {
        for (;;) {
            {
                const std::lock_guard<std::mutex> blocco(Guardia);
                if (InCorso == 0)
                    return;
            }
            if (!EseguiUnoInAttesa())
                break;
        }
        std::unique_lock<std::mutex> blocco(Guardia);
        Finita.wait(blocco, [this] { return InCorso == 0; });
    }
};

SalvataggiInParallelo::SalvataggiInParallelo()
    : S(std::make_unique<Stato>()), Precedente(Aperto), EccezioniAllApertura(std::uncaught_exceptions())
{
    Aperto = this;
}

SalvataggiInParallelo::~SalvataggiInParallelo() noexcept(false)
{
    Aperto = Precedente;
    if (std::uncaught_exceptions() > EccezioniAllApertura)
        S->AttendiTutte();
    else
        Attendi();
}

SalvataggiInParallelo *SalvataggiInParallelo::Attivo() { return Aperto; }

void SalvataggiInParallelo::Esegui(std::function<void()> salvataggio) { Avvia(std::move(salvataggio), false); }

void SalvataggiInParallelo::Salva(const QString &percorso, const QImage &immagine)
{
    Avvia([percorso, immagine] { SalvaImmaginePngOra(percorso, immagine); }, true);
}

void SalvataggiInParallelo::Avvia(std::function<void()> salvataggio, bool posto)
{
    Stato *s = S.get();
    if (posto)
        s->Posti.acquire();
    size_t indice;
    {
        const std::lock_guard<std::mutex> blocco(s->Guardia);
        indice = s->PrimoEsito + s->Esiti.size();
        s->Esiti.emplace_back();
        ++s->InCorso;
    }
    AvviaSulPool(
        [s, indice, posto, salvataggio = std::move(salvataggio)] {
            std::exception_ptr errore;
            try {
                salvataggio();
            } catch (...) {
                errore = std::current_exception();
            }
            if (posto)
                s->Posti.release();
            // The last touch of the state: once the count reaches 0 the waiter may free it.
            const std::lock_guard<std::mutex> blocco(s->Guardia);
            s->Esiti[indice - s->PrimoEsito] = errore;
            --s->InCorso;
            s->Finita.notify_all();
        },
        1);
}

void SalvataggiInParallelo::Attendi()
{
    S->AttendiTutte();
    std::exception_ptr primo;
    for (const std::exception_ptr &e : S->Esiti)
        if (e) {
            primo = e;
            break;
        }
    S->PrimoEsito += S->Esiti.size();
    S->Esiti.clear();
    if (primo)
        std::rethrow_exception(primo);
}

} // namespace rtl
