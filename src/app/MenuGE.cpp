#include "MenuGE.h"

TMenuGEN *MenuGEN = nullptr;

TMenuGEN::TMenuGEN(QWidget *parent) : QMainWindow(parent) { Stato = this; }
TMenuGEN::~TMenuGEN() = default;
void TMenuGEN::closeEvent(QCloseEvent *e) { QMainWindow::closeEvent(e); }
