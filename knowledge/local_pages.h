#pragma once
// The pages of the reading links, the perpetual calendar and the menu's guides, answered by the
// local service (and so by lancheng-vendor-server).
namespace lancheng {

// Registers the birthday, star-sign, zodiac, fortune, patron-Buddha, calendar, history and guide
// pages.
void register_knowledge_pages();

}  // namespace lancheng
