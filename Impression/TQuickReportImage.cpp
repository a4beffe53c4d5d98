#include "TQuickReportImage.h"

TQuickReportImage *QuickReportImage = nullptr;

TQuickReportImage::TQuickReportImage(QObject *parent) : QObject(parent)
{
    setObjectName("QuickReportImage");
}
