#include "Aree_di_VettoreVelocita_Media.h"

TAreeDiVettoreVelocitaMedia *AreeDiVettoreVelocitaMedia = nullptr;

TAreeDiVettoreVelocitaMedia::TAreeDiVettoreVelocitaMedia(QWidget *parent) : QWidget(parent) {}
