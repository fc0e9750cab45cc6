import QtQuick
import QtTest
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Item {
    id: root
    width: 1100
    height: 260

    // Every illustration an empty view in the app names.
    readonly property var names: ["Search", "Search_contacts", "No_network", "EmptyGray", "Alone_Usable",
        "Alone_Channel", "Alone_Premission", "Add_friends", "Acknowledge", "Celebrate"]
    // These two have one drawing for both themes.
    readonly property var unthemed: ["Acknowledge", "Celebrate"]

    Rectangle {
        width: parent.width; height: 120
        color: Theme.tokens.colors.background01
        Row {
            Repeater {
                id: lightViews
                model: root.names
                EmptyView { width: 110; height: 120; size: "small"; padding: ({ left: 5, top: 10, right: 5, bottom: 0 }); illustration: modelData }
            }
        }
    }
    Rectangle {
        y: 130
        width: parent.width; height: 120
        Theme.mode: Theme.Dark
        color: Theme.tokens.colors.background01
        Row {
            Repeater {
                id: darkViews
                model: root.names
                EmptyView { width: 110; height: 120; size: "small"; padding: ({ left: 5, top: 10, right: 5, bottom: 0 }); illustration: modelData }
            }
        }
    }

    TestCase {
        name: "Illustrations"
        when: windowShown

        function cleanup() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 1000)
        }

        function test_each_name_loads_in_both_themes_data() {
            return root.names.map((name, i) => ({ tag: name, index: i }))
        }

        function test_each_name_loads_in_both_themes(data) {
            const dark = root.unthemed.indexOf(data.tag) >= 0 ? "_Light.svg" : "_Dark.svg"
            for (const theme of [{ views: lightViews, suffix: "_Light.svg" }, { views: darkViews, suffix: dark }]) {
                const picture = findChild(theme.views.itemAt(data.index), "emptyPicture")
                const source = picture.source.toString()
                verify(source.endsWith("/" + data.tag + theme.suffix), source)
                tryCompare(picture, "status", Image.Ready, 2000, source)
                compare(picture.implicitWidth, 100)
            }
        }

        function test_theme_switch_changes_the_file() {
            const picture = findChild(lightViews.itemAt(0), "emptyPicture")
            verify(picture.source.toString().endsWith("/Search_Light.svg"))
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => picture.source.toString().endsWith("/Search_Dark.svg"), 1000, String(picture.source))
            tryCompare(picture, "status", Image.Ready)
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => picture.source.toString().endsWith("/Search_Light.svg"), 1000, String(picture.source))
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("illustrations.png")); saved = true })
            tryVerify(() => saved, 5000)
            verify(ok)
        }
    }
}
