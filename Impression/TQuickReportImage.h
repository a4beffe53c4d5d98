#pragma once
// Skeleton of the result sheet; its page comes with its issue.

#include <QObject>

class TQuickReportImage : public QObject {
    Q_OBJECT
public:
    explicit TQuickReportImage(QObject *parent = nullptr);
};

extern TQuickReportImage *QuickReportImage;
