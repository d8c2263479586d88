#pragma once
// The content of a scroll box: as large as the children it holds, so that the scroll box
// follows the pictures when they are resized and the legends when they are dragged.
#include <QWidget>

class QScrollArea;

class TContenuto : public QWidget {
public:
    using QWidget::QWidget;
    // Takes the size that reaches the right and bottom edges of every child.
    void Adatta();
    // A scroll box with a new content of this kind, handed back through contenuto.
    static QScrollArea *CreaScrollBox(TContenuto *&contenuto, QWidget *padre = nullptr);

protected:
    void childEvent(QChildEvent *e) override;
    bool eventFilter(QObject *, QEvent *e) override;
};
