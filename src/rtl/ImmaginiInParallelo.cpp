/*
 * Writes PNG pictures on a thread pool while the caller goes on, and reports the first failure in
 * the order the pictures were given. Construction makes the object the one Attivo returns,
 * stacking any earlier one, and destruction puts that one back. Salva blocks while too many
 * pictures are pending, reserves a result slot and queues the write. Attendi waits for every write
 * and rethrows the first exception stored.
 */
#include "ImmaginiInParallelo.h"
#include <QMutex>
#include <QSemaphore>
#include <QThreadPool>
#include <deque>
#include "FileTesto.h"

namespace rtl {

namespace {
ImmaginiInParallelo *Aperto = nullptr;
}

struct ImmaginiInParallelo::Stato {
    QThreadPool Pool;
    // Bounds the pictures waiting, so that a picture redrawn meanwhile is seldom copied.
    QSemaphore Posti;
    QMutex Guardia;
    std::deque<std::exception_ptr> Esiti;   // one per picture, in the order given
    size_t PrimoEsito = 0;                  // index of Esiti.front()

    // Two pending pictures per pool thread: with 8 threads there are 16 places, and a 17th Salva
    // waits until a write finishes.
    Stato() : Posti(2 * std::max(1, QThread::idealThreadCount()))
    {
        Pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }
};

ImmaginiInParallelo::ImmaginiInParallelo()
    : S(std::make_unique<Stato>()), Precedente(Aperto), EccezioniAllApertura(std::uncaught_exceptions())
{
    Aperto = this;
}

ImmaginiInParallelo::~ImmaginiInParallelo() noexcept(false)
{
    Aperto = Precedente;
    // While another exception is unwinding, the writes are still waited for but their errors are
    // dropped, so no second exception leaves the destructor.
    if (std::uncaught_exceptions() > EccezioniAllApertura)
        S->Pool.waitForDone();
    else
        Attendi();
}

ImmaginiInParallelo *ImmaginiInParallelo::Attivo() { return Aperto; }

void ImmaginiInParallelo::Salva(const QString &percorso, const QImage &immagine)
{
    Stato *s = S.get();
    s->Posti.acquire();
    size_t indice;
    {
        QMutexLocker blocco(&s->Guardia);
        indice = s->PrimoEsito + s->Esiti.size();
        s->Esiti.emplace_back();
    }
    s->Pool.start([s, indice, percorso, immagine] {
        std::exception_ptr errore;
        try {
            SalvaImmaginePngOra(percorso, immagine);
        } catch (...) {
            errore = std::current_exception();
        }
        {
            QMutexLocker blocco(&s->Guardia);
            s->Esiti[indice - s->PrimoEsito] = errore;
        }
        s->Posti.release();
    });
}

void ImmaginiInParallelo::Attendi()
{
    S->Pool.waitForDone();
    std::exception_ptr primo;
    for (const std::exception_ptr &e : S->Esiti)
        if (e) {
            primo = e;
            break;
        }
    // Indices keep counting across calls, so an index minus PrimoEsito still points into the
    // emptied deque.
    S->PrimoEsito += S->Esiti.size();
    S->Esiti.clear();
    if (primo)
        std::rethrow_exception(primo);
}

} // namespace rtl
