#include "expression.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "report_error.h"

namespace Kerfmate {

struct Expression::Node {
    enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    QVariant value;  // Literal
    QString name;    // dataset, variable, operator or function
    QString field;   // Field
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

// ---------------------------------------------------------------- tokens

enum class Tok { End, Number, String, QuotedName, Ident, Dot, Comma, LParen, RParen, Op };

struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant number;
};

bool IdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool IdentPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

[[noreturn]] void Fail(const QString& text, const QString& reason) {
    throw ReportError(QStringLiteral("Ошибка в выражении \"%1\": %2").arg(text, reason));
}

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
                t.number = t.text.toLongLong(&ok);
            }
            if (!ok) {
                Fail(text, QStringLiteral("число %1 слишком велико").arg(t.text));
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
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

struct FunctionArity {
    const char* name;
    int min_args;
    int max_args;
};
const FunctionArity kFunctions[] = {{"NUM2STR", 1, 2}, {"SUM", 1, 1}, {"IIF", 3, 3}};

class Parser {
public:
    explicit Parser(const QString& text) : text_(text), tokens_(Tokenize(text)) {}

    NodePtr ParseAll() {
        NodePtr root = ParseOr();
        if (Peek().kind != Tok::End) {
            Fail(text_, QStringLiteral("лишнее \"%1\"").arg(Peek().text));
        }
        return root;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    Token Take() { return tokens_[pos_++]; }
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

    NodePtr ParseOr() {
        NodePtr left = ParseAnd();
        while (IsWord(Peek(), "or")) {
            ++pos_;
            left = MakeNode(Node::Kind::Binary, QStringLiteral("or"), {left, ParseAnd()});
        }
        return left;
    }
    NodePtr ParseAnd() {
        NodePtr left = ParseNot();
        while (IsWord(Peek(), "and")) {
            ++pos_;
            left = MakeNode(Node::Kind::Binary, QStringLiteral("and"), {left, ParseNot()});
        }
        return left;
    }
    NodePtr ParseNot() {
        if (IsWord(Peek(), "not")) {
            ++pos_;
            return MakeNode(Node::Kind::Unary, QStringLiteral("not"), {ParseNot()});
        }
        return ParseComparison();
    }
    NodePtr ParseComparison() {
        NodePtr left = ParseAdditive();
        for (const char* op : {"=", "<>", "<=", ">=", "<", ">"}) {
            if (TakeOp(op)) {
                return MakeNode(Node::Kind::Binary, QString::fromLatin1(op),
                                {left, ParseAdditive()});
            }
        }
        return left;
    }
    NodePtr ParseAdditive() {
        NodePtr left = ParseMultiplicative();
        for (;;) {
            if (TakeOp("+")) {
                left = MakeNode(Node::Kind::Binary, QStringLiteral("+"),
                                {left, ParseMultiplicative()});
            } else if (TakeOp("-")) {
                left = MakeNode(Node::Kind::Binary, QStringLiteral("-"),
                                {left, ParseMultiplicative()});
            } else {
                return left;
            }
        }
    }
    NodePtr ParseMultiplicative() {
        NodePtr left = ParseUnary();
        for (;;) {
            if (TakeOp("*")) {
                left = MakeNode(Node::Kind::Binary, QStringLiteral("*"), {left, ParseUnary()});
            } else if (TakeOp("/")) {
                left = MakeNode(Node::Kind::Binary, QStringLiteral("/"), {left, ParseUnary()});
            } else {
                return left;
            }
        }
    }
    NodePtr ParseUnary() {
        if (TakeOp("-")) {
            return MakeNode(Node::Kind::Unary, QStringLiteral("-"), {ParseUnary()});
        }
        return ParsePrimary();
    }
    NodePtr ParsePrimary() {
        const Token t = Take();
        switch (t.kind) {
            case Tok::Number:
            case Tok::String: {
                NodePtr node = MakeNode(Node::Kind::Literal);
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
                if (t.text == QLatin1String("<")) {
                    // <Dataset."field"> or <variable>
                    const Token name = Take();
                    if (name.kind != Tok::Ident) {
                        Fail(text_, QStringLiteral("после \"<\" ожидается имя"));
                    }
                    NodePtr reference = Reference(name);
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
                if (Peek().kind == Tok::LParen) {
                    return Call(t);
                }
                return Reference(t);
            default:
                break;
        }
        if (t.kind == Tok::End) {
            Fail(text_, QStringLiteral("выражение не закончено"));
        }
        Fail(text_, QStringLiteral("неожиданное \"%1\"").arg(t.text));
    }
    NodePtr Reference(const Token& name) {
        if (Peek().kind != Tok::Dot) {
            return MakeNode(Node::Kind::Variable, name.text);
        }
        ++pos_;
        const Token field = Take();
        if (field.kind != Tok::QuotedName && field.kind != Tok::Ident) {
            Fail(text_, QStringLiteral("после \"%1.\" ожидается имя поля").arg(name.text));
        }
        NodePtr node = MakeNode(Node::Kind::Field, name.text);
        std::const_pointer_cast<Node>(node)->field = field.text;
        return node;
    }
    NodePtr Call(const Token& name) {
        const QString upper = name.text.toUpper();
        const FunctionArity* known = nullptr;
        for (const FunctionArity& f : kFunctions) {
            if (upper == QLatin1String(f.name)) {
                known = &f;
            }
        }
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
        const int count = static_cast<int>(args.size());
        // Other names are the program's functions, checked when called.
        if (known != nullptr && (count < known->min_args || count > known->max_args)) {
            Fail(text_, QStringLiteral("неверное число аргументов %1").arg(upper));
        }
        return MakeNode(Node::Kind::Call, upper, std::move(args));
    }

    const QString& text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

// ---------------------------------------------------------------- values

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool IsIntegral(const QVariant& v) {
    return v.isNull() ||
           (IsNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float);
}

// Empty values count as 0 beside numbers.
bool NumberLike(const QVariant& v) {
    return v.isNull() || IsNumber(v);
}

double ToNumber(const QVariant& v) {
    if (v.isNull()) {
        return 0;
    }
    return v.toDouble();
}

QString NumberText(double v) {
    if (!std::isfinite(v)) {
        return {};
    }
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(static_cast<qlonglong>(v));
    }
    return QString::number(v, 'g', 12);
}

QVariant Arithmetic(const QString& op, const QVariant& a, const QVariant& b) {
    if (op == QLatin1String("+") && (!NumberLike(a) || !NumberLike(b))) {
        return ValueText(a) + ValueText(b);
    }
    if (IsIntegral(a) && IsIntegral(b) && op != QLatin1String("/")) {
        const qlonglong x = a.isNull() ? 0 : a.toLongLong();
        const qlonglong y = b.isNull() ? 0 : b.toLongLong();
        if (op == QLatin1String("+")) {
            return x + y;
        }
        if (op == QLatin1String("-")) {
            return x - y;
        }
        return x * y;
    }
    const double x = ToNumber(a);
    const double y = ToNumber(b);
    if (op == QLatin1String("+")) {
        return x + y;
    }
    if (op == QLatin1String("-")) {
        return x - y;
    }
    if (op == QLatin1String("*")) {
        return x * y;
    }
    if (y == 0) {
        return QVariant();  // nothing to show for a division by zero
    }
    return x / y;
}

int Compare(const QVariant& a, const QVariant& b) {
    if (NumberLike(a) && NumberLike(b)) {
        const double x = ToNumber(a);
        const double y = ToNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return ValueText(a).compare(ValueText(b));
}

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
                return Arithmetic(QStringLiteral("-"), qlonglong{0}, v);
            }
            case Node::Kind::Binary:
                return Binary(n, scope);
            case Node::Kind::Call:
                return Call(n, scope);
        }
        return {};
    }

    static QVariant Binary(const Node& n, ExpressionScope& scope) {
        const QString& op = n.name;
        if (op == QLatin1String("and")) {
            return IsTrue(Eval(*n.args[0], scope)) && IsTrue(Eval(*n.args[1], scope));
        }
        if (op == QLatin1String("or")) {
            return IsTrue(Eval(*n.args[0], scope)) || IsTrue(Eval(*n.args[1], scope));
        }
        const QVariant a = Eval(*n.args[0], scope);
        const QVariant b = Eval(*n.args[1], scope);
        if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") ||
            op == QLatin1String("/")) {
            return Arithmetic(op, a, b);
        }
        const int c = Compare(a, b);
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
            return scope.Sum(Expression(n.args[0], QString()));
        }
        if (n.name == QLatin1String("IIF")) {
            return IsTrue(Eval(*n.args[0], scope)) ? Eval(*n.args[1], scope)
                                                   : Eval(*n.args[2], scope);
        }
        QVariantList args;
        for (const auto& arg : n.args) {
            args.push_back(Eval(*arg, scope));
        }
        if (std::optional<QVariant> value = scope.Function(n.name, args)) {
            return *value;
        }
        if (n.name != QLatin1String("NUM2STR")) {
            throw ReportError(QStringLiteral("неизвестная функция %1").arg(n.name));
        }
        const double value = ToNumber(args[0]);
        if (args.size() == 1) {
            return NumberText(value);
        }
        const int decimals = static_cast<int>(ToNumber(args[1]));
        return QString::number(value, 'f', std::clamp(decimals, 0, 10));
    }
};

Expression Expression::Parse(const QString& text) {
    Parser parser(text);
    return Expression(parser.ParseAll(), text);
}

QVariant Expression::Evaluate(ExpressionScope& scope) const {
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
        while (j < n && (text[j] != QLatin1Char(']') || !quote.isNull())) {
            if (quote.isNull() && (text[j] == QLatin1Char('\'') || text[j] == QLatin1Char('"'))) {
                quote = text[j];
            } else if (text[j] == quote) {
                quote = QChar();
            }
            ++j;
        }
        if (j >= n) {
            throw ReportError(
                QStringLiteral("Ошибка в тексте \"%1\": нет закрывающей скобки \"]\"").arg(text));
        }
        if (!literal.isEmpty()) {
            result.parts_.push_back(LiteralPart(literal));
            literal.clear();
        }
        // A display format closes the expression: " #n%2,2f".
        static const QRegularExpression kFormat(QStringLiteral("\\s+#n%\\d*([.,])(\\d+)f\\s*$"));
        QString expression = text.mid(i + 1, j - i - 1);
        Part part;
        const QRegularExpressionMatch format = kFormat.match(expression);
        if (format.hasMatch()) {
            part.separator = format.captured(1).at(0);
            part.decimals = std::min(format.captured(2).toInt(), 10);
            expression.truncate(format.capturedStart());
        }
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
        if (part.decimals < 0 || value.isNull()) {
            text += ValueText(value);
            continue;
        }
        QString number = QString::number(ToNumber(value), 'f', part.decimals);
        text += number.replace(QLatin1Char('.'), part.separator);
    }
    return text;
}

QString ValueText(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return value.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return NumberText(value.toDouble());
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime:
            return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QByteArray:
            return {};
        default:
            return value.toString();
    }
}

bool IsTrue(const QVariant& value) {
    if (value.isNull()) {
        return false;
    }
    if (IsNumber(value)) {
        return value.toDouble() != 0;
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().isValid();
    }
    const QString text = value.toString();
    return !text.isEmpty() && text != QLatin1String("0");
}

}  // namespace Kerfmate
