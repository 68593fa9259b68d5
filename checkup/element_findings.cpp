/*
 * Turns each element fit note for the given name into a finding: warning notes become Warn
 * "unfavourable-element", the rest Info "favourable-element".
 */
#include "checkup/element_findings.h"

namespace lancheng {

void add_element_findings(NameCheckup& checkup, const ElementBalance& balance) {
    for (ElementFitNote& n : element_fit_notes(checkup.given, balance))
        checkup.findings.push_back({n.warning ? "unfavourable-element" : "favourable-element",
                                    n.warning ? Severity::Warn : Severity::Info,
                                    std::move(n.text)});
}

}  // namespace lancheng
