/*
 * Keeps the content widget as large as its children: each child widget added is watched, and its
 * moves, resizes and shows recompute the size.
 */
#include "Contenuto.h"
#include <QChildEvent>
#include <QScrollArea>
#include <algorithm>

void TContenuto::Adatta()
{
    const QRect r = childrenRect();
    // right() + 1 and bottom() + 1 reach the far edges from the origin; the floor of 1 avoids a
    // zero size when empty.
    resize(std::max(r.right() + 1, 1), std::max(r.bottom() + 1, 1));
}

QScrollArea *TContenuto::CreaScrollBox(TContenuto *&contenuto, QWidget *padre)
{
    auto *scr = new QScrollArea(padre);
    contenuto = new TContenuto;
    scr->setWidget(contenuto);
    scr->setWidgetResizable(false);
    return scr;
}

void TContenuto::childEvent(QChildEvent *e)
{
    QWidget::childEvent(e);
    if (e->added() && e->child()->isWidgetType())
        e->child()->installEventFilter(this);
}

bool TContenuto::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)
        Adatta();
    // Returning false lets the child still handle its own event.
    return false;
}
