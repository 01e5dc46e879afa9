#include "platform/FontconfigStart.h"

#include "platform/LateLibrary.h"

namespace {

void setUpFontconfig()
{
    // Qt's GUI library links fontconfig, so this finds what the loader has
    // loaded already; without it, Qt reads no fontconfig either.
    LateLibrary fontconfig("libfontconfig.so.1");
    int (*init)() = nullptr;
    fontconfig.bind(init, "FcInit");
    if (init)
        init();
}

} // namespace

FontconfigStart::FontconfigStart()
    : FontconfigStart(&setUpFontconfig)
{
}

FontconfigStart::FontconfigStart(std::function<void()> setUp)
    : m_thread([this, setUp = std::move(setUp)] {
        setUp();
        m_over.count_down();
    })
{
}

FontconfigStart::~FontconfigStart()
{
    m_thread.join();
}

void FontconfigStart::wait() const
{
    m_over.wait();
}
