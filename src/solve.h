// SPDX-License-Identifier: MIT
// The figure a person leaves as '?', worked out from the payment they
// choose: the price or the down payment (the loan a payment carries), the
// rate, or the term, each exact under the money rules.
#ifndef MONTHLY_PAYMENT_SOLVE_H
#define MONTHLY_PAYMENT_SOLVE_H

#include "costs.h"
#include "loan.h"

#include <optional>
#include <string>

enum class Unknown { None, PurchasePrice, DownPayment, AnnualRate, Term };

// The loan as asked: the replies, the figure left as '?' among them.
struct LoanQuestion {
    Decimal purchasePrice;
    Decimal downPayment;
    Decimal annualRate;
    int paymentsPerYear;
    int numberOfPayments;
};

enum class Solved { Yes, Refused, NoExactArithmetic };

// The price or the down payment: the principal is the largest in whole
// cents whose payment, rounded as the report rounds it, is at most
// `payment` (the price is then principal + down payment, the down payment
// price - principal). The rate: the one at which the exact payment is
// `payment`, rounded half away from zero to thousandths of a percent. The
// question is rewritten with the figure found; when there is none,
// `refusal` says why.
Solved solveForPayment(Unknown unknown, Cents payment, LoanQuestion& question,
                       std::string& refusal);

// The price or the down payment a budget buys with the costs that come with
// each payment: the largest price in whole cents (the smallest down
// payment) whose first payment and its costs, each rounded as the report
// rounds it, come to at most `budget`. With `downShare`, the down payment is
// that percentage of each price tried. The question is rewritten with the
// figure found; when there is none, `refusal` says why.
Solved solveForBudget(Unknown unknown, Cents budget, const CostRequests& costs,
                      const std::optional<Decimal>& downShare, LoanQuestion& question,
                      std::string& refusal);

// The term: the schedule's walk at `payment`, interest rounded each period,
// to the period whose payment covers balance plus interest. The loan has
// that many payments, the payment given, the last one as `finalPayment`,
// and the totals the walk pays.
Solved solveTerm(Cents payment, const LoanQuestion& question, Loan& loan, Amount& finalPayment,
                 std::string& refusal);

// The loan of the question at the payment given, over its term: the
// report's totals are what the schedule's walk pays, the last payment as it
// ends it.
Solved loanAtPayment(Cents payment, const LoanQuestion& question, Loan& loan, Amount& finalPayment,
                     std::string& refusal);

#endif
