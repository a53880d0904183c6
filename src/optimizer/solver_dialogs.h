#pragma once

#include <string>
#include <vector>

namespace Vardel {

class TKZGenericSolver;

// The answers to the question asked when the stock runs out.
enum MaterialLackAnswer : int {
    lack_cut_with_stock = 0,     // "Раскрой с учетом материала"
    lack_cut_without_stock = 1,  // "Раскрой без учета материала"
    lack_cancel = 2,             // "Отменить раскрой"
};

// What a solver asks of the person running it. The windows answer with real
// dialogs; tests and the command-line tool answer from a script.
class SolverDialogs {
public:
    virtual ~SolverDialogs() = default;
    // The material-lack question; the answer is one of MaterialLackAnswer.
    virtual int AskMaterialLack() = 0;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with a caption; by default shown like a plain message.
    virtual void ShowWarning(const std::string& caption, const std::string& text) {
        (void)caption;
        ShowMessage(text);
    }
    // When a job ran several solvers: which result to take, as an index into
    // `solvers` (each has solved). By default the first.
    virtual int ChooseSolver(const std::string& caption,
                             const std::vector<TKZGenericSolver*>& solvers) {
        (void)caption;
        (void)solvers;
        return 0;
    }
};

}  // namespace Vardel
