/*
 * Forwards the public interface to the COptimizer behind impl_, so callers need only its name and
 * not its definition. Optimize is the one call that chains two steps: it fits, then orders the
 * sections, and so replaces the cascade's coefficients and gain before returning.
 */
#include "calc/optimizer/optimizer.h"

#include "calc/optimizer/c_optimizer.h"

namespace qor {

Optimizer::Optimizer(double fs) : impl_(std::make_unique<COptimizer>(fs)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete COptimizer to delete
// it.
Optimizer::~Optimizer() = default;

void Optimizer::SetFS(double fs) { impl_->SetFS(fs); }
std::size_t Optimizer::ChangeFS(double fs) { return impl_->ChangeFS(fs); }
void Optimizer::SetNumBiquads(std::size_t n) { impl_->SetNumBiquads(n); }
void Optimizer::set_helpers(std::size_t helpers) { impl_->set_helpers(helpers); }
void Optimizer::set_hall(fit_hall* hall, std::size_t cost) { impl_->set_hall(hall, cost); }
void Optimizer::SetTarget(const CCurve& target) { impl_->SetTarget(target); }

std::pair<double, double> Optimizer::Optimize(CCurve& measured, double f_lo, double f_hi,
                                              const ExtraOptimizeData& extra) {
    auto errors = impl_->Optimize(measured, f_lo, f_hi, extra);
    // The errors are already taken, so they describe the fit as it stood before ordering.
    impl_->OrderBiquads();
    return errors;
}

channel_equalization_t Optimizer::get_eq() const { return impl_->get_eq(); }
void Optimizer::set_eq(channel_equalization_t eq) { impl_->set_eq(eq); }

CCurve Optimizer::get_equalizing_curve() {
    CCurve out;
    impl_->MakeEqualizerCurveWithGain(out);
    return out;
}

CCurve Optimizer::get_final_target_curve() const { return impl_->final_target_curve(); }

}  // namespace qor
