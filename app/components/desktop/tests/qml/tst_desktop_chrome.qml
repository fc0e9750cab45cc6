import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DesktopTest

Item {
    id: root
    width: 1000
    height: 640

    Shots { id: shots; test: testCase }

    QtObject { id: fakeConnectivity; property int status: 0 }

    Component {
        id: headerComponent
        WindowPageHeader {
            width: 600
            padding: Qt.rect(16, 0, 16, 0)
            title: Text { text: "general"; font.pixelSize: 16 }
        }
    }
    Component {
        id: fullHeaderComponent
        WindowPageHeader {
            width: 600
            padding: Qt.rect(24, 0, 24, 0)
            leadingSpacing: 8
            actionsSpacing: 0
            backgroundColor: Theme.tokens.colors.background02
            leading: Rectangle { width: 24; height: 24; radius: 12; color: Theme.tokens.colors.icon03 }
            title: Text { text: "# announcements"; font.pixelSize: 16; color: Theme.tokens.colors.text01 }
            actions: [
                Component { Rectangle { objectName: "actionA"; width: 32; height: 32; color: "#7aa0c8" } },
                Component { Rectangle { objectName: "actionB"; width: 40; height: 32; color: "#c87a7a" } }
            ]
        }
    }
    Component {
        id: pipComponent
        Item {
            width: 1000
            height: 600
            property alias dock: pipDock
            FloatingDockPositioned {
                id: pipDock
                type: FloatingDockState.PictureInPicture
                margin: Qt.rect(16, 16, 16, 16)
                widthFactor: 0.2
                maxWidth: 320
                aspectRatio: 16 / 9
                content: Rectangle { color: "#335577"; radius: 8 }
            }
        }
    }
    Component { id: debugDockComponent; Item { anchors.fill: parent; DebugDock {} } }
    Component {
        id: barComponent
        Item { width: 400; height: 60; property alias bar: connectivityBar; ConnectivityBar { id: connectivityBar; connectivity: fakeConnectivity } }
    }

    KorvellaTestCase {
        id: testCase
        name: "DesktopChrome"
        when: windowShown

        function find(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], name)
                if (hit) return hit
            }
            return null
        }

        function test_header_keeps_its_48_gap_without_actions() {
            const header = createTemporaryObject(headerComponent, root)
            const title = find(header, "headerTitleArea")
            waitForRendering(header)
            compare(header.height, 54)
            compare(title.mapToItem(header, 0, 0).x, 16)
            compare(title.mapToItem(header, title.width, 0).x, 600 - 16 - 48)
        }

        function test_header_with_leading_and_actions_side_by_side() {
            const header = createTemporaryObject(fullHeaderComponent, root)
            waitForRendering(header)
            const title = find(header, "headerTitleArea")
            const a = find(header, "actionA")
            const b = find(header, "actionB")
            compare(title.mapToItem(header, 0, 0).x, 24 + 24 + 8)
            compare(b.mapToItem(header, b.width, 0).x, 600 - 24)
            compare(a.mapToItem(header, a.width, 0).x, b.mapToItem(header, 0, 0).x)
            compare(a.mapToItem(header, 0, 0).x - title.mapToItem(header, title.width, 0).x, 48)
        }

        function test_picture_in_picture_dock_sizes_and_glides_to_the_nearer_side() {
            const area = createTemporaryObject(pipComponent, root)
            const dock = area.dock
            tryCompare(dock.dockState, "hasArea", true, 10000)
            compare(dock.width, 200)
            compare(dock.height, 112.5)
            compare(dock.x, 1000 - 16 - 200)
            compare(dock.y, 200)
            // In the still area's coordinates: the dock moves under the pointer.
            mouseDrag(area, dock.x + 100, dock.y + 50, -500, 40)
            tryCompare(dock.dockState, "gliding", false, 10000)
            tryCompare(dock, "x", 16, 10000)
            compare(dock.y, 240)
            area.width = 2000
            tryCompare(dock, "width", 320, 10000)
            compare(dock.height, 180)
        }

        function test_debug_button_follows_the_switch_and_opens_the_debug_page() {
            const holder = createTemporaryObject(debugDockComponent, root)
            DesktopTest.setDebugDock(false)
            waitForRendering(holder)
            verify(!find(holder, "debugButton"))
            DesktopTest.setDebugDock(true)
            tryVerify(() => find(holder, "debugButton") !== null, 10000)
            const dock = find(holder, "debugDock")
            compare(dock.width, 48)
            verify(dock.x === 16 || dock.x === root.width - 16 - 48, "on a side: " + dock.x)
            mouseClick(find(holder, "debugButton"))
            tryVerify(() => String(RootNavigator.lastPushed).endsWith("WindowPageHeader.qml"), 10000)
            const page = Qt.createComponent(RootNavigator.lastPushed)
            compare(page.status, Component.Ready, page.errorString())
            DesktopTest.setDebugDock(false)
            tryVerify(() => find(holder, "debugButton") === null, 10000)
        }

        function test_connectivity_strip_keeps_its_text_while_it_shrinks() {
            fakeConnectivity.status = 0
            const holder = createTemporaryObject(barComponent, root)
            const bar = holder.bar
            const text = find(bar, "connectivityText")
            compare(bar.height, 0)
            fakeConnectivity.status = 1  // no network
            tryCompare(bar, "height", 20, 10000)
            compare(text.text, "Network error, Please check it")
            fakeConnectivity.status = 0
            // The strip starts to shrink from its full height, still saying why it was open.
            verify(bar.height > 0)
            compare(text.text, "Network error, Please check it")
            tryCompare(bar, "height", 0, 10000)
            compare(text.text, "Network error, Please check it")
            fakeConnectivity.status = 2  // connecting
            tryCompare(text, "text", "Connecting...", 10000)
            HomeIndexWindow.selectedTab = 2
            verify(!bar.visible)
            HomeIndexWindow.selectedTab = 0
            verify(bar.visible)
            fakeConnectivity.status = 0
        }

        function test_zz_gallery_screenshot() {
            const gallery = createTemporaryObject(galleryComponent, root)
            fakeConnectivity.status = 1
            DesktopTest.setDebugDock(true)
            waitForRendering(gallery)
            tryVerify(() => find(gallery, "debugButton") !== null, 10000)
            wait(300)
            shots.save(gallery, "desktop_chrome_gallery.png")
            DesktopTest.setDebugDock(false)
            fakeConnectivity.status = 0
        }
    }

    Component {
        id: galleryComponent
        Rectangle {
            width: 1000
            height: 640
            color: Theme.tokens.colors.background01
            Column {
                x: 20
                y: 20
                spacing: 16
                Repeater {
                    model: [Theme.Light, Theme.Dark]
                    Rectangle {
                        required property int modelData
                        Theme.mode: modelData
                        width: 640
                        height: 130
                        color: Theme.tokens.colors.background01
                        border.color: Theme.tokens.colors.fill03
                        Column {
                            x: 20; y: 10; spacing: 8
                            Loader { sourceComponent: fullHeaderComponent }
                            Item {
                                width: 600; height: 40
                                ConnectivityBar { connectivity: fakeConnectivity }
                            }
                        }
                    }
                }
                Item {
                    width: 640; height: 300
                    Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#888" }
                    FloatingDockPositioned {
                        type: FloatingDockState.PictureInPicture
                        margin: Qt.rect(16, 16, 16, 16)
                        widthFactor: 0.3
                        maxWidth: 320
                        aspectRatio: 16 / 9
                        content: Rectangle { color: "#335577"; radius: 8
                            Text { anchors.centerIn: parent; text: "picture in picture"; color: "white" } }
                    }
                }
            }
            DebugDock {}
        }
    }
}
