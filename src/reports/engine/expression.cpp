/*
 * Turns a report expression into a tree and works it out against a scope, and splits bracketed
 * template text into literal and expression parts. Tokenize cuts the text into tokens that end in
 * an End token. Parser descends by precedence from "or" down to single operands and builds const
 * nodes held by shared pointers. ExpressionEvaluator walks that tree, asks the ExpressionScope for
 * fields, variables, sums and program functions, and leaves arithmetic and comparison to the
 * report_values helpers. Syntax errors are thrown while parsing, before any row is read. An
 * unknown function is only found when it is evaluated.
 */
#include "expression.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>

#include "expression_values.h"
#include "report_error.h"

namespace Kerfmate {

using namespace report_values;

struct Expression::Node {
    // A Chain is a run of operators of one precedence, left to right:
    // args[0] ops[0] args[1] ops[1] args[2] ...; a long sum is one node, so
    // neither working it out nor freeing it goes deeper with its length.
    enum class Kind { Literal, Field, Variable, Unary, Comparison, Chain, Call };
    Kind kind = Kind::Literal;
    QVariant value;            // Literal
    QString name;              // dataset, variable, operator or function
    QString field;             // Field
    std::vector<QString> ops;  // Chain
    // Operands: one for Unary, two for Comparison, ops.size() + 1 for Chain, and the arguments for
    // Call. They are shared const pointers so that SUM can wrap its argument's subtree as an
    // Expression of its own without copying it.
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

// ---------------------------------------------------------------- tokens

enum class Tok { End, Number, String, QuotedName, Ident, Dot, Comma, LParen, RParen, Op };

// For a Number token, number holds a qlonglong or a double. For the other kinds, text holds the
// unquoted string or name, the identifier, or the operator sign.
struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant number;
};

bool IdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// '#' is allowed after the first character, so names such as Page# and Line# read as one
// identifier.
bool IdentPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// How deep parentheses, function calls and the operators "-" and "not" may
// nest in one expression. Parsing and working out an expression recurse once
// per level, so this keeps a damaged template from running out of stack.
constexpr int kMaxNesting = 200;

// A text as quoted in a message: long ones are cut short.
QString Excerpt(const QString& text) {
    constexpr int kShown = 60;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

// Every parse error comes through here. The message quotes the whole expression, cut to 60
// characters. Being [[noreturn]] lets ParsePrimary end on Fail without a return statement.
[[noreturn]] void Fail(const QString& text, const QString& reason) {
    throw ReportError(QStringLiteral("Ошибка в выражении \"%1\": %2").arg(Excerpt(text), reason));
}

// Scans once from left to right. Any character outside the listed signs, such as ';' or '&',
// throws.
std::vector<Token> Tokenize(const QString& text) {
    std::vector<Token> tokens;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // A number is digits with at most one '.' that must be followed by a digit. '12.5' is a
        // real number, while in '12.' the dot is left as a Dot token. There is no sign or
        // exponent: '-' is always a separate operator token.
        if (c.isDigit()) {
            int j = i;
            while (j < n && text[j].isDigit()) {
                ++j;
            }
            bool real = false;
            if (j + 1 < n && text[j] == QLatin1Char('.') && text[j + 1].isDigit()) {
                real = true;
                ++j;
                while (j < n && text[j].isDigit()) {
                    ++j;
                }
            }
            t.kind = Tok::Number;
            t.text = text.mid(i, j - i);
            bool ok = false;
            if (real) {
                t.number = t.text.toDouble(&ok);
            } else {
                // Digits past the 64-bit range fail here, for example 9223372036854775808, instead
                // of becoming a real number.
                t.number = t.text.toLongLong(&ok);
            }
            if (!ok) {
                Fail(text, QStringLiteral("число %1 слишком велико").arg(Excerpt(t.text)));
            }
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // 'text' is a string ('' inside stands for one quote); "name" is a field name.
            const QChar quote = c;
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n) {
                    Fail(text, QStringLiteral("нет закрывающей кавычки"));
                }
                // Only single quotes use doubling as an escape: 'It''s' gives It's. In a
                // double-quoted name, the next double quote always ends the name.
                if (text[j] == quote) {
                    if (quote == QLatin1Char('\'') && j + 1 < n && text[j + 1] == quote) {
                        value += quote;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text[j++];
            }
            t.kind = quote == QLatin1Char('\'') ? Tok::String : Tok::QuotedName;
            t.text = value;
            // j stands on the closing quote, so i moves one past it.
            i = j + 1;
        } else if (IdentStart(c)) {
            int j = i;
            while (j < n && IdentPart(text[j])) {
                ++j;
            }
            t.kind = Tok::Ident;
            t.text = text.mid(i, j - i);
            i = j;
        } else {
            t.text = c;
            ++i;
            switch (c.unicode()) {
                case '.':
                    t.kind = Tok::Dot;
                    break;
                case ',':
                    t.kind = Tok::Comma;
                    break;
                case '(':
                    t.kind = Tok::LParen;
                    break;
                case ')':
                    t.kind = Tok::RParen;
                    break;
                case '+':
                case '-':
                case '*':
                case '/':
                case '=':
                    t.kind = Tok::Op;
                    break;
                case '<':
                case '>':
                    t.kind = Tok::Op;
                    // '<' may join a following '=' or '>', and '>' may join a following '=',
                    // giving <=, <> and >=. No other pair joins, so '=<' is two tokens.
                    if (i < n && (text[i] == QLatin1Char('=') ||
                                  (c == QLatin1Char('<') && text[i] == QLatin1Char('>')))) {
                        t.text += text[i++];
                    }
                    break;
                default:
                    Fail(text, QStringLiteral("непонятный знак \"%1\"").arg(c));
            }
        }
        tokens.push_back(std::move(t));
    }
    // Because of the End token at the back, the parser reports an unfinished expression instead of
    // indexing past the last real token.
    tokens.push_back(Token{});
    return tokens;
}

// ---------------------------------------------------------------- parser

NodePtr MakeNode(Node::Kind kind, QString name = {}, std::vector<NodePtr> args = {}) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->name = std::move(name);
    node->args = std::move(args);
    return node;
}

bool IsWord(const Token& t, const char* word) {
    // Word operators and true/false match in any case: 'AND', 'And' and 'and' are the same.
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

struct FunctionArity {
    const char* name;
    int min_args;
    int max_args;
};
// Argument counts are checked at parse time only for these three names. Any other name goes to
// ExpressionScope::Function when evaluated.
const FunctionArity kFunctions[] = {{"NUM2STR", 1, 2}, {"SUM", 1, 1}, {"IIF", 3, 3}};

class Parser {
public:
    // The text is tokenized at once, so a bad character throws from the constructor. text_ refers
    // to the caller's text, which the parser must not outlive; here it lives only inside
    // Expression::Parse.
    explicit Parser(const QString& text) : text_(text), tokens_(Tokenize(text)) {}

    // A complete expression must use up every token. Leftovers stop here with the first unused
    // token quoted, for example the second '=' in 'a = b = c'.
    NodePtr ParseAll() {
        NodePtr root = ParseOr();
        if (Peek().kind != Tok::End) {
            Fail(text_, QStringLiteral("лишнее \"%1\"").arg(Excerpt(Peek().text)));
        }
        return root;
    }

private:
    // One level of nesting while it lives; refuses the expression past the limit.
    class Nesting {
    public:
        // The counter rises here and falls in the destructor. The destructor also runs while a
        // Fail exception unwinds through an enclosing level, so outer levels still lower the count
        // on that path.
        explicit Nesting(Parser& parser) : depth_(parser.depth_) {
            if (++depth_ > kMaxNesting) {
                Fail(parser.text_, QStringLiteral("слишком глубокая вложенность: больше %1 уровней")
                                       .arg(kMaxNesting));
            }
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    // Parses operands joined by the operators of one precedence into a chain.
    template <typename Operand, typename TakeOperator>
    NodePtr ParseChain(Operand operand, TakeOperator take_operator) {
        // operand is a pointer to a Parser member, and take_operator returns the operator it
        // consumed or an empty string. A single operand comes back unwrapped, so a Chain node
        // always has at least one operator. Example: '1 - 2 + 3' gives args 1, 2, 3 and ops '-',
        // '+', worked out as (1 - 2) + 3 = 2.
        NodePtr first = (this->*operand)();
        QString op = take_operator();
        if (op.isEmpty()) {
            return first;
        }
        auto chain = std::make_shared<Node>();
        chain->kind = Node::Kind::Chain;
        chain->args.push_back(std::move(first));
        while (!op.isEmpty()) {
            chain->ops.push_back(op);
            chain->args.push_back((this->*operand)());
            op = take_operator();
        }
        return chain;
    }

    // Take returns a reference into tokens_. The vector never changes after construction, so these
    // references stay valid for the parser's life.
    const Token& Peek() const { return tokens_[pos_]; }
    const Token& Take() { return tokens_[pos_++]; }
    bool TakeOp(const char* op) {
        if (Peek().kind == Tok::Op && Peek().text == QLatin1String(op)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(Tok kind, const char* what) {
        if (Peek().kind != kind) {
            Fail(text_, QStringLiteral("ожидается %1").arg(QString::fromUtf8(what)));
        }
        ++pos_;
    }

    // The word operator at the cursor, taken; "" when there is none.
    QString TakeWord(const char* word) {
        if (!IsWord(Peek(), word)) {
            return {};
        }
        ++pos_;
        // The word comes back in lower case, however the text spelled it.
        // ExpressionEvaluator::Chain compares against 'and' and 'or' in that form.
        return QString::fromLatin1(word);
    }
    // The first of the operators at the cursor, taken; "" when there is none.
    QString TakeOneOf(std::initializer_list<const char*> ops) {
        for (const char* op : ops) {
            if (TakeOp(op)) {
                return QString::fromLatin1(op);
            }
        }
        return {};
    }

    NodePtr ParseOr() {
        // Each ParseOr counts one nesting level. Parentheses and every function argument enter
        // through ParseOr, so kMaxNesting limits them too. The top level itself is level 1.
        const Nesting level(*this);
        return ParseChain(&Parser::ParseAnd, [this] { return TakeWord("or"); });
    }
    NodePtr ParseAnd() {
        return ParseChain(&Parser::ParseNot, [this] { return TakeWord("and"); });
    }
    NodePtr ParseNot() {
        if (IsWord(Peek(), "not")) {
            ++pos_;
            // Each 'not' adds a level, so a long run such as 'not not not ... x' cannot recurse
            // without bound.
            const Nesting level(*this);
            return MakeNode(Node::Kind::Unary, QStringLiteral("not"), {ParseNot()});
        }
        return ParseComparison();
    }
    NodePtr ParseComparison() {
        NodePtr left = ParseAdditive();
        // Only one comparison is taken, so comparisons do not chain. Operator tokens are already
        // joined, so '<=' matches whole and never as '<'.
        const QString op = TakeOneOf({"=", "<>", "<=", ">=", "<", ">"});
        if (op.isEmpty()) {
            return left;
        }
        return MakeNode(Node::Kind::Comparison, op, {left, ParseAdditive()});
    }
    NodePtr ParseAdditive() {
        return ParseChain(&Parser::ParseMultiplicative, [this] { return TakeOneOf({"+", "-"}); });
    }
    NodePtr ParseMultiplicative() {
        return ParseChain(&Parser::ParseUnary, [this] { return TakeOneOf({"*", "/"}); });
    }
    NodePtr ParseUnary() {
        if (TakeOp("-")) {
            // Each leading '-' recurses and adds a level. '--5' is minus minus 5, which is 5.
            const Nesting level(*this);
            return MakeNode(Node::Kind::Unary, QStringLiteral("-"), {ParseUnary()});
        }
        return ParsePrimary();
    }
    NodePtr ParsePrimary() {
        const Token& t = Take();
        switch (t.kind) {
            case Tok::Number:
            case Tok::String: {
                NodePtr node = MakeNode(Node::Kind::Literal);
                // The node was just made and nothing else holds it yet, so casting away const to
                // set its value changes nothing shared.
                std::const_pointer_cast<Node>(node)->value =
                    t.kind == Tok::Number ? t.number : QVariant(t.text);
                return node;
            }
            case Tok::LParen: {
                NodePtr inner = ParseOr();
                Expect(Tok::RParen, "\")\"");
                return inner;
            }
            case Tok::Op:
                // In operand position, '<' opens an angle-bracket reference such as
                // <Maps."det_square"> or <Line#>. The same sign after an operand is the comparison
                // that ParseComparison takes.
                if (t.text == QLatin1String("<")) {
                    // <Dataset."field"> or <variable>
                    const Token& name = Take();
                    if (name.kind != Tok::Ident) {
                        Fail(text_, QStringLiteral("после \"<\" ожидается имя"));
                    }
                    NodePtr reference = Reference(name);
                    // The closing sign must be a bare '>' token, because TakeOp compares the whole
                    // token text.
                    if (!TakeOp(">")) {
                        Fail(text_, QStringLiteral("ожидается \">\""));
                    }
                    return reference;
                }
                break;
            case Tok::Ident:
                if (IsWord(t, "true") || IsWord(t, "false")) {
                    NodePtr node = MakeNode(Node::Kind::Literal);
                    std::const_pointer_cast<Node>(node)->value = IsWord(t, "true");
                    return node;
                }
                // A name followed by '(' is a call. Otherwise it is a field or a variable.
                if (Peek().kind == Tok::LParen) {
                    return Call(t);
                }
                return Reference(t);
            default:
                break;
        }
        // End is reported as an unfinished expression, as in '1 +'. Any other token, such as a
        // stray ')' or ',', is reported as unexpected.
        if (t.kind == Tok::End) {
            Fail(text_, QStringLiteral("выражение не закончено"));
        }
        Fail(text_, QStringLiteral("неожиданное \"%1\"").arg(Excerpt(t.text)));
    }
    NodePtr Reference(const Token& name) {
        // Without a dot, the name is a variable. With a dot, the next identifier or double-quoted
        // name is the field, as in Maps.map_count or Maps."map count".
        if (Peek().kind != Tok::Dot) {
            return MakeNode(Node::Kind::Variable, name.text);
        }
        ++pos_;
        const Token& field = Take();
        if (field.kind != Tok::QuotedName && field.kind != Tok::Ident) {
            Fail(text_, QStringLiteral("после \"%1.\" ожидается имя поля").arg(Excerpt(name.text)));
        }
        NodePtr node = MakeNode(Node::Kind::Field, name.text);
        std::const_pointer_cast<Node>(node)->field = field.text;
        return node;
    }
    NodePtr Call(const Token& name) {
        // Names are matched and stored in upper case. So sum(x) and SUM(x) both become SUM, and
        // ExpressionScope::Function always gets the upper-case form.
        const QString upper = name.text.toUpper();
        const FunctionArity* known = nullptr;
        for (const FunctionArity& f : kFunctions) {
            if (upper == QLatin1String(f.name)) {
                known = &f;
            }
        }
        // A sum inside a sum would go over every row once per row, and so
        // on for every level: it means nothing and could run for ages.
        const bool sum = upper == QLatin1String("SUM");
        if (sum && in_sum_) {
            Fail(text_, QStringLiteral("SUM внутри SUM"));
        }
        // in_sum_ stays set while the SUM's arguments are parsed, including calls nested inside
        // them. So SUM(IIF(c, SUM(x), 0)) fails at the inner SUM.
        in_sum_ = in_sum_ || sum;
        Expect(Tok::LParen, "\"(\"");
        std::vector<NodePtr> args;
        if (Peek().kind != Tok::RParen) {
            args.push_back(ParseOr());
            while (Peek().kind == Tok::Comma) {
                ++pos_;
                args.push_back(ParseOr());
            }
        }
        Expect(Tok::RParen, "\")\"");
        // This clears the flag only when leaving the SUM that set it. Leaving some other call
        // inside a SUM keeps it set.
        in_sum_ = in_sum_ && !sum;
        const int count = static_cast<int>(args.size());
        // Other names are the program's functions, checked when called.
        if (known != nullptr && (count < known->min_args || count > known->max_args)) {
            Fail(text_, QStringLiteral("неверное число аргументов %1").arg(Excerpt(upper)));
        }
        return MakeNode(Node::Kind::Call, upper, std::move(args));
    }

    const QString& text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;        // levels of nesting at the cursor
    bool in_sum_ = false;  // inside the argument of a SUM
};

}  // namespace

// Evaluates the nodes; a friend of Expression so that SUM can hand its
// argument to the scope as an expression of its own.
struct ExpressionEvaluator {
    static QVariant Eval(const Node& n, ExpressionScope& scope) {
        switch (n.kind) {
            case Node::Kind::Literal:
                return n.value;
            case Node::Kind::Field:
                return scope.Field(n.name, n.field);
            case Node::Kind::Variable:
                return scope.Variable(n.name);
            case Node::Kind::Unary: {
                const QVariant v = Eval(*n.args[0], scope);
                if (n.name == QLatin1String("not")) {
                    return !IsTrue(v);
                }
                // Minus is worked out as 0 - v so that whole numbers stay whole. -5 gives the
                // qlonglong -5, and an empty value gives 0.
                return Arithmetic(QStringLiteral("-"), qlonglong{0}, v);
            }
            case Node::Kind::Comparison:
                return Comparison(n, scope);
            case Node::Kind::Chain:
                return Chain(n, scope);
            case Node::Kind::Call:
                return Call(n, scope);
        }
        return {};
    }

    // A chain of "and" or of "or" stops at the first operand that settles it.
    static QVariant Chain(const Node& n, ExpressionScope& scope) {
        // ParseChain joins operators of one precedence only. So if the first operator is 'and' or
        // 'or', all of them are.
        const QString& first_op = n.ops.front();
        if (first_op == QLatin1String("and") || first_op == QLatin1String("or")) {
            // For 'or', a true operand settles the chain as true; for 'and', a false one settles
            // it as false. Example: '0 and F(x)' never calls F. The result is always a bool, never
            // an operand's own value.
            const bool settles = first_op == QLatin1String("or");
            for (const auto& arg : n.args) {
                if (IsTrue(Eval(*arg, scope)) == settles) {
                    return settles;
                }
            }
            return !settles;
        }
        // Arithmetic runs strictly left to right, so the type can change midway. 1 + 2 + 'a' gives
        // 3 and then '3a', while 'a' + 1 + 2 gives 'a1' and then 'a12'.
        QVariant value = Eval(*n.args.front(), scope);
        for (std::size_t i = 0; i < n.ops.size(); ++i) {
            value = Arithmetic(n.ops[i], value, Eval(*n.args[i + 1], scope));
        }
        return value;
    }

    static QVariant Comparison(const Node& n, ExpressionScope& scope) {
        const QString& op = n.name;
        // Both sides are always evaluated. Compare gives only a sign, and each operator reads that
        // sign; the final return covers '>=', the only operator left.
        const int c = Compare(Eval(*n.args[0], scope), Eval(*n.args[1], scope));
        if (op == QLatin1String("=")) {
            return c == 0;
        }
        if (op == QLatin1String("<>")) {
            return c != 0;
        }
        if (op == QLatin1String("<")) {
            return c < 0;
        }
        if (op == QLatin1String(">")) {
            return c > 0;
        }
        if (op == QLatin1String("<=")) {
            return c <= 0;
        }
        return c >= 0;
    }

    static QVariant Call(const Node& n, ExpressionScope& scope) {
        if (n.name == QLatin1String("SUM")) {
            // SUM's argument is handed on unevaluated, as an Expression with empty text that
            // shares the subtree, for the scope to work out row by row. The check in Parser::Call
            // guarantees that args[0] exists.
            return scope.Sum(Expression(n.args[0], QString()));
        }
        if (n.name == QLatin1String("IIF")) {
            // IIF evaluates only the branch it picks, so the branch not taken may call an unknown
            // function without failing.
            return IsTrue(Eval(*n.args[0], scope)) ? Eval(*n.args[1], scope)
                                                   : Eval(*n.args[2], scope);
        }
        QVariantList args;
        for (const auto& arg : n.args) {
            args.push_back(Eval(*arg, scope));
        }
        // Every argument is evaluated before the program is asked, and the program is asked first,
        // so it can answer NUM2STR itself. SUM and IIF are handled above and never reach it.
        if (std::optional<QVariant> value = scope.Function(n.name, args)) {
            return *value;
        }
        if (n.name != QLatin1String("NUM2STR")) {
            throw ReportError(QStringLiteral("неизвестная функция %1").arg(Excerpt(n.name)));
        }
        // An empty value (a division by zero, a NULL field) shows as nothing
        // here as well as on its own.
        if (args[0].isNull()) {
            return QVariant();
        }
        // With one argument, 2.50 gives '2.5' and 3.0 gives '3'. With two, the second is clamped
        // to 0..10 decimals, so NUM2STR(2.5, 2) gives '2.50'.
        const double value = ToNumber(args[0]);
        if (args.size() == 1) {
            return NumberText(value);
        }
        return FixedText(value, Decimals(args[1]));
    }
};

Expression Expression::Parse(const QString& text) {
    Parser parser(text);
    // Parse errors are thrown from here. The text is kept with the tree for Text().
    return Expression(parser.ParseAll(), text);
}

QVariant Expression::Evaluate(ExpressionScope& scope) const {
    // A default-constructed Expression has no tree and yields an empty value.
    if (root_ == nullptr) {
        return {};
    }
    return ExpressionEvaluator::Eval(*root_, scope);
}

TextTemplate::Part TextTemplate::LiteralPart(const QString& literal) {
    Part part;
    part.literal = literal;
    return part;
}

TextTemplate TextTemplate::Parse(const QString& text) {
    TextTemplate result;
    QString literal;
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n) {
        // A lone ']' outside an expression is an ordinary literal character; only '[' is special.
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        if (i + 1 < n && text[i + 1] == QLatin1Char('[')) {
            literal += QLatin1Char('[');
            i += 2;
            continue;
        }
        // The expression reaches to the first "]" outside quotes.
        int j = i + 1;
        QChar quote;
        // Quote tracking: ' or " opens a quote and the same character closes it, so a ']' inside
        // 'a]b' or Maps."x]" does not end the expression. A doubled '' closes and reopens the
        // quote, which keeps the tracking right.
        while (j < n && (text[j] != QLatin1Char(']') || !quote.isNull())) {
            if (quote.isNull() && (text[j] == QLatin1Char('\'') || text[j] == QLatin1Char('"'))) {
                quote = text[j];
            } else if (text[j] == quote) {
                quote = QChar();
            }
            ++j;
        }
        if (j >= n) {
            throw ReportError(QStringLiteral("Ошибка в тексте \"%1\": нет закрывающей скобки \"]\"")
                                  .arg(Excerpt(text)));
        }
        // Literal parts are pushed only when they are not empty. This lets Evaluate use an empty
        // literal as the mark of an expression part.
        if (!literal.isEmpty()) {
            result.parts_.push_back(LiteralPart(literal));
            literal.clear();
        }
        // A display format closes the expression: " #n%2,2f".
        static const QRegularExpression kFormat(QStringLiteral("\\s+#n%\\d*([.,])(\\d+)f\\s*$"));
        QString expression = text.mid(i + 1, j - i - 1);
        Part part;
        // The format must sit at the very end, after whitespace. In '[x #n%2,2f]' the separator is
        // ',', decimals is 2 and the expression is 'x'. Digits before the separator are matched
        // but not used, and decimals above 10 are cut to 10.
        const QRegularExpressionMatch format = kFormat.match(expression);
        if (format.hasMatch()) {
            part.separator = format.captured(1).at(0);
            part.decimals = std::min(format.captured(2).toInt(), 10);
            expression.truncate(format.capturedStart());
        }
        // An empty '[]', or one holding only a format, fails here as an unfinished expression.
        part.expression = Expression::Parse(expression);
        result.parts_.push_back(std::move(part));
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        result.parts_.push_back(LiteralPart(literal));
    }
    return result;
}

QString TextTemplate::Evaluate(ExpressionScope& scope) const {
    QString text;
    for (const Part& part : parts_) {
        if (!part.literal.isEmpty()) {
            text += part.literal;
            continue;
        }
        const QVariant value = part.expression.Evaluate(scope);
        // Without a format, or for an empty value, the value prints as ValueText gives it. A
        // format forces fixed decimals after ToNumber: 3.14159 with ',' and 2 becomes '3.14' and
        // then '3,14'.
        if (part.decimals < 0 || value.isNull()) {
            text += ValueText(value);
            continue;
        }
        text += FixedText(ToNumber(value), part.decimals).replace(QLatin1Char('.'), part.separator);
    }
    return text;
}

}  // namespace Kerfmate
