// Plain web pages under "/pages/", for the link-preview fetch: pages with
// each kind of metadata, redirect chains, failures and oversized answers.
#pragma once

#include <QtCore/QByteArray>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

void installWebPages(FakeService& service);

// The body of a page whose head holds `head`.
QByteArray htmlPage(const QByteArray& head, const QByteArray& body = {});

}  // namespace korvella::fake
