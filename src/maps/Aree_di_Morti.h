#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiMorti : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiMorti(QWidget *parent = nullptr);
};

extern TAreeDiMorti *AreeDiMorti;
