#pragma once
// Placeholder window; its content is built with its own feature.
#include <QWidget>

class TAreeDiFeriti : public QWidget {
    Q_OBJECT
public:
    explicit TAreeDiFeriti(QWidget *parent = nullptr);
};

extern TAreeDiFeriti *AreeDiFeriti;
