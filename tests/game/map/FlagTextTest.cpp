/*
 * Checks the text in which a placed object keeps its settings, written as "Class!fields" entries
 * joined by "*". FlagText does the cutting, number reading and joining; FlagLayout holds the field
 * names, types and ranges of one kind and checks a value against them; FlagKind ties such a layout
 * to a component's definition struct. Apply splits the text and hands each value to SetData of the
 * component it names, and Collect goes the other way through GetData. Layouts are looked up by
 * name, so a kind has to be registered before Find can return it.
 */
#include "game/map/FlagText.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/map/FlagKind.h"
#include "game/map/FlagLayout.h"
#include "game/map/IMapSave.h"
#include "game/boss/BossKinds.h"
#include "tests/support/TestSupport.h"

namespace hamroll {
namespace {

using Entries = std::vector<FlagText::Entry>;

// A "*" parts the entries and the first "!" in an entry parts class from value. An empty value is
// allowed, but an entry with no "!" fails the whole text.
TEST(FlagText, SplitsEntriesAtStarAndBang) {
    struct Case { const char* flag; bool ok; Entries entries; };
    const Case cases[] = {
        {"", true, {}},
        {"Door!2", true, {{"Door", "2"}}},
        {"MovingObject!2,0*Spike!False,2,0.5", true, {{"MovingObject", "2,0"}, {"Spike", "False,2,0.5"}}},
        {"Door!2!ignored", true, {{"Door", "2"}}},  // only the text up to the second "!" counts
        {"Door!", true, {{"Door", ""}}},
        {"Door!3*", true, {{"Door", "3"}}},  // a stray separator is passed over
        {"Door", false, {}},
        {"Door!1*Portal", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The output starts with a stale entry so that Split has to clear it. On failure it ends
        // empty as well: "Door!1*Portal" does not leave the Door entry behind.
        Entries out{{"stale", "x"}};
        std::string error;
        EXPECT_EQ(FlagText::Split(c.flag, out, &error), c.ok);
        EXPECT_EQ(out, c.entries);
        EXPECT_EQ(error.empty(), c.ok);
    }
    EXPECT_EQ(FlagText::Join({{"MovingObject", "2,0"}, {"Spike", "False,2,0.5"}}), "MovingObject!2,0*Spike!False,2,0.5");
}

TEST(FlagText, FieldsReadWithChecks) {
    // White space around a field is ignored, as in " 2.5 ". The empty fifth field still counts,
    // which makes six.
    FlagText::Fields f("1, 2.5 ,True,abc,,-0.25");
    EXPECT_EQ(f.Count(), 6u);
    int i = 0;
    float x = 0;
    bool b = false;
    EXPECT_TRUE(f.Int(0, i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(f.Float(1, x));
    EXPECT_EQ(x, 2.5f);
    EXPECT_TRUE(f.Bool(2, b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(f.FloatOrZero(3, x));  // not a number: 0
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(f.Float(5, x));
    EXPECT_EQ(x, -0.25f);
    // FloatOrZero read "abc" as 0 and recorded no problem, so the fields are still in good order
    // here.
    EXPECT_TRUE(f.Ok());
    // A failed read leaves its output alone, so i is still 1. It is also the first problem, and
    // the two failures after it do not replace its message. Messages count fields from 1, so index
    // 1 is "field 2".
    EXPECT_FALSE(f.Int(1, i));  // 2.5 is not an integer
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(f.Float(4, x));
    EXPECT_FALSE(f.FloatOrZero(6, x));  // a missing field is never 0
    EXPECT_EQ(f.Error(), "field 2 \"2.5\" is not an integer");  // the first problem is kept

    // Empty text has no fields at all, rather than one empty field.
    EXPECT_EQ(FlagText::Fields("").Count(), 0u);
    FlagText::Fields two("1,2");
    EXPECT_TRUE(two.Expect(2));
    EXPECT_FALSE(two.Expect(3));
    EXPECT_EQ(two.Error(), "3 fields expected, found 2");

    struct Parse { const char* text; bool isInt, isFloat, isBool; };
    // Floats take plain decimals with a point: exponents, "nan" and a decimal comma are refused.
    // 99999999999 is too big for an int but reads as a float. True and False match in any letter
    // case.
    const Parse parses[] = {
        {"7", true, true, false},   {"-3", true, true, false}, {"+4", true, true, false},
        {"1.5", false, true, false}, {"1,5", false, false, false}, {"1e3", false, false, false},
        {"nan", false, false, false}, {"", false, false, false}, {"TRUE", false, false, true},
        {"false", false, false, true}, {"yes", false, false, false}, {"99999999999", false, true, false},
    };
    for (const Parse& p : parses) {
        SCOPED_TRACE(p.text);
        int iv;
        float fv;
        bool bv;
        EXPECT_EQ(FlagText::ParseInt(p.text, iv), p.isInt);
        EXPECT_EQ(FlagText::ParseFloat(p.text, fv), p.isFloat);
        EXPECT_EQ(FlagText::ParseBool(p.text, bv), p.isBool);
    }
    EXPECT_EQ(FlagText::FormatFloat(2.0f), "2");
    EXPECT_EQ(FlagText::FormatFloat(-1.5f), "-1.5");
    EXPECT_EQ(FlagText::FormatFloat(0.1f), "0.1");
    // Negative zero loses its sign, so equal values give equal text.
    EXPECT_EQ(FlagText::FormatFloat(-0.0f), "0");
}

// A component that keeps two integers, as the object kinds do.
class Pair : public Component, public IMapSave {
    HAMROLL_COMPONENT(Pair)
public:
    bool GetData(std::string& flag) override {
        flag = std::to_string(a) + "," + std::to_string(b);
        return true;
    }
    bool SetData(const std::string& flag) override {
        // Counts calls even when the value is refused, so a test can tell "not called" from
        // "called and failed".
        ++calls;
        FlagText::Fields f(flag);
        // The count is checked before any field is read, so the value "1" is refused with a still
        // untouched.
        return f.Expect(2) && f.Int(0, a) && f.Int(1, b);
    }
    int a = 0, b = 0, calls = 0;
};

// A second class on the same object, so that the tests can see which component gets which entry.
class Single : public Component, public IMapSave {
    HAMROLL_COMPONENT(Single)
public:
    bool GetData(std::string& flag) override {
        flag = std::to_string(v);
        return true;
    }
    bool SetData(const std::string& flag) override {
        ++calls;
        FlagText::Fields f(flag);
        return f.Expect(1) && f.Int(0, v);
    }
    int v = 0, calls = 0;
};

class FlagApplyTest : public test::RuntimeTest {};

TEST_F(FlagApplyTest, GivesEachEntryToTheComponentsOfItsClass) {
    GameObject* object = GameObject::Create("Thing");
    auto* pair = object->AddComponent<Pair>();
    auto* single = object->AddComponent<Single>();

    std::string error;
    EXPECT_TRUE(FlagText::Apply(*object, "", &error));
    EXPECT_EQ(pair->calls + single->calls, 0);  // an empty flag calls no SetData

    // Entries find their component by class name, whatever their order, and an entry that no
    // component answers to is passed over without failing. Collect then writes in the order the
    // components were added, so Pair comes first.
    EXPECT_TRUE(FlagText::Apply(*object, "Single!5*Pair!1,2*Unknown!x", &error));
    EXPECT_EQ(single->v, 5);
    EXPECT_EQ(pair->a, 1);
    EXPECT_EQ(pair->b, 2);
    EXPECT_EQ(FlagText::Collect(*object), "Pair!1,2*Single!5");

    // The first failure stops the rest.
    EXPECT_FALSE(FlagText::Apply(*object, "Pair!1*Single!9", &error));
    EXPECT_EQ(error, "Pair did not accept \"1\"");
    EXPECT_EQ(single->v, 5);
    // This fails while the text is being split, so the message is about the entry and not about a
    // component refusing a value.
    EXPECT_FALSE(FlagText::Apply(*object, "Single", &error));
    EXPECT_EQ(error, "entry \"Single\" has no \"!\"");
}

TEST(FlagLayoutTest, ChecksValuesAgainstTheKindsLayout) {
    struct Case { const char* kind; const char* value; bool ok; const char* problem; };
    // Has to run before the loop, since Find returns null for a kind that has no layout yet.
    PlacedKinds::RegisterLayouts();
    const Case cases[] = {
        {"Door", "-1", true, ""},
        {"Door", "2.5", false, "Door.DoorIndex \"2.5\" should be an integer"},
        {"Door", "", false, "Door takes 1 fields, \"\" has 0"},
        {"ColorKey", "1,True", true, ""},
        {"ColorKey", "3,True", false, "ColorKey.color 3 is outside 0..2"},
        {"ColorKey", "1,yes", false, "ColorKey.isActive \"yes\" should be True or False"},
        {"Portal", "2,1", true, ""},
        {"Portal", "2,1,1", true, ""},
        {"Portal", "2,1,1,0", false, "Portal takes 2 to 3 fields, \"2,1,1,0\" has 4"},
        {"Monster_Scorpion", "1.5, 4", true, ""},
        {"Spike", "False,2", false, "Spike takes 3 fields, \"False,2\" has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.value);
        const FlagLayout* layout = FlagLayout::Find(c.kind);
        ASSERT_NE(layout, nullptr);
        std::string error;
        EXPECT_EQ(layout->Check(c.value, &error), c.ok);
        EXPECT_EQ(error, c.problem);
    }
    // Write puts values in their standard form and uses the kind's own separator: "1.50" becomes
    // "1.5" and "true" becomes "True", while the scorpion joins with ", " and the block with ",".
    EXPECT_EQ(FlagLayout::Find("Monster_Scorpion")->Write({"1.50", "4"}), "1.5, 4");
    EXPECT_EQ(FlagLayout::Find("ColorBlock")->Write({"0", "true"}), "0,True");
    EXPECT_EQ(FlagLayout::Find("Nothing"), nullptr);
}

// A kind that declares its fields, renamed from "OldProbe".
struct ProbeDef {
    enum class Mode : int { A = 0, B = 1 };
    // The initial values here are also the layout's defaults: Describe prints them, and a read by
    // name falls back to them.
    int count = 7;
    float speed = 0.5f;
    bool on = true;
    Mode mode = Mode::A;
};

class Probe : public Component, public FlagKind<Probe, ProbeDef> {
    HAMROLL_COMPONENT(Probe)
public:
    static const FlagLayout& Flags() {
        // The order of the bindings is the order of the fields in the text. The layout is a
        // function static, built once, so both names lead to the same object. The optional field
        // comes last, where it can be left off.
        static const FlagLayout layout = FlagLayout::Of<ProbeDef>(
            "Probe", ",",
            {FlagLayout::Bind("count", &ProbeDef::count), FlagLayout::Bind("speed", &ProbeDef::speed),
             FlagLayout::Bind("on", &ProbeDef::on), FlagLayout::Bind("mode", &ProbeDef::mode).Range(0, 1).Optional()},
            {"OldProbe"});
        return layout;
    }
    void Load(JsonReader& in) override { LoadFlags(in); }
    int applied = 0;

protected:
    // Runs after a value has been accepted and stored. The count shows that refused values do not
    // reach it.
    void OnFlagsSet() override { ++applied; }
};

TEST_F(FlagApplyTest, ADeclaredKindReadsWritesAndLoadsThroughItsLayout) {
    RegisterKind<Probe>();
    const FlagLayout* layout = FlagLayout::Find("OldProbe");
    ASSERT_EQ(layout, FlagLayout::Find("Probe"));
    EXPECT_EQ(layout->Describe(),
              "Probe  count:int=7, speed:float=0.5, on:bool=True, mode:int 0..1=0 (optional)  (also OldProbe)");

    GameObject* object = GameObject::Create("Thing");
    auto* probe = object->AddComponent<Probe>();
    EXPECT_EQ(FlagText::Collect(*object), "Probe!7,0.5,True,0");
    std::string error;
    // The old name is accepted on reading, with spaces and loose number forms. Writing gives the
    // current name and the standard form, "Probe!3,1.5,False,1".
    ASSERT_TRUE(FlagText::Apply(*object, "OldProbe!3, 1.50 ,false,1", &error)) << error;
    EXPECT_EQ(FlagText::Collect(*object), "Probe!3,1.5,False,1");
    EXPECT_EQ(probe->applied, 1);
    // A refused value changes nothing, not even the fields before the bad one.
    EXPECT_FALSE(probe->SetData("4,2,True,2"));
    EXPECT_FALSE(probe->SetData("4,2"));
    EXPECT_EQ(probe->Definition().count, 3);
    EXPECT_EQ(probe->applied, 1);
    // Fields left off keep their value; reads by name fall back to the default.
    ASSERT_TRUE(probe->SetData("5,1,True"));
    // The component keeps the B set earlier, but the layout sees just the text it is given and so
    // answers 0, the default, for the missing mode. An unknown name or an unreadable field gives
    // nullopt instead.
    EXPECT_EQ(probe->Definition().mode, ProbeDef::Mode::B);
    EXPECT_EQ(layout->Int("5,1,True", "mode"), 0);
    EXPECT_EQ(layout->Float("5,1,True", "speed"), 1.0f);
    EXPECT_EQ(layout->Bool("5,1,True", "nothing"), std::nullopt);
    EXPECT_EQ(layout->Int("5,x,True", "count"), std::nullopt);

    // Templates name the kind by either name and give its fields with the same checks.
    Templates::Add("ProbeThing", Json::parse(R"({"components": [{"type": "OldProbe", "count": 9, "mode": 4}]})"));
    GameObject* made = Templates::Instantiate("ProbeThing");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->Definition().count, 9);
    EXPECT_EQ(made->GetComponent<Probe>()->Definition().mode, ProbeDef::Mode::A) << "out of range: left as it was";
}

}  // namespace
}  // namespace hamroll
