#pragma once
// The local service's pages of the naming tools: the English-name search and its how-to page.
namespace lancheng {

void register_tools_pages();

}  // namespace lancheng
