// The page stack: one page per entry of the router's configuration, bottom
// first. Pages below a full page are not drawn; dialogs show the pages below.
import QtQuick
import Korvella.Design

Item {
    id: view
    property QtObject host
    // The registered frame that dialog pages with frame settings hold their screen in.
    property string frameScreenName: "GeneralDialogFrame"
    // While a swipe-back page enters or is dragged, the page below shows beside it, a third of the way left
    // when the swipe page is fully shown.
    property int revealIndex: -1
    property real revealValue: 1
    // The swipe page that set revealIndex: only it clears it. Its own index is no guide by then: a page closed
    // mid-entrance is destroyed with index -1, and pages closed below it move it down.
    property Item revealOwner: null

    // One shell screen under every page of the stack that sits in it, kept while any does.
    readonly property bool shellShown: shellLoader.status === Loader.Ready
    // Read from the host, not from the loader's own source: a loader notifies its source again while it
    // activates, which made `active` depend on itself.
    readonly property url shellSource: view.host ? view.host.shellScreen : ""
    Loader {
        id: shellLoader
        objectName: "shellScreen"
        anchors.fill: parent
        source: view.shellSource
        active: view.shellSource.toString().length > 0
        // Under a full page of its own the shell still draws (a swipe back shows it) but takes no input: a press
        // the page's controls take still reaches the pointer handlers of every enabled item beneath it, such as
        // a card's tap handler in one of the shell's panes.
        enabled: !view.shellCovered
    }
    // Whether a full page not in the shell lies over the shell screen; counted again whenever a page comes, goes
    // or changes: at once, so the shell takes the next press, and once the stack has settled (a whole new stack
    // removes and adds every page in one turn, and those still listed while one goes are on their way out).
    property bool shellCovered: false
    function countShellCover(removed) {
        let covered = false
        for (let i = 0; i < pageSlots.count; ++i) {
            const slot = pageSlots.itemAt(i)
            if (slot && slot !== removed && slot.coversShell) covered = true
        }
        shellCovered = covered
    }
    function recountShellCover(removed) {
        countShellCover(removed)
        Qt.callLater(view.countShellCover)
    }

    Repeater {
        id: pageSlots
        model: view.host ? view.host.pages : null
        onItemAdded: view.recountShellCover()
        // A closing dialog gives the keyboard back before its page goes, to a shell that takes input again.
        onItemRemoved: (index, item) => {
            view.recountShellCover(item)
            item.giveFocusBack()
        }
        delegate: Item {
            id: slot
            required property int index
            required property string pageKey
            required property string kind
            required property string routeName
            required property string location
            required property string fullPath
            required property string parameters
            required property url screen
            required property bool isError
            required property string errorText
            required property string errorKind
            required property bool inShell
            required property bool barrierDismissible
            required property real borderRadius
            required property bool transparent
            required property bool removePadding
            required property bool hideWhenCovered
            required property bool covered
            required property bool coveredByOpaque
            required property var frame
            required property bool lightTheme
            required property bool fullscreenDialog
            required property string sheet
            required property bool swipeDismissible
            required property bool leaving
            objectName: "page_" + pageKey
            // Pages such as the QR codes keep the light colours under the dark theme.
            Theme.mode: lightTheme ? Theme.Light : Theme.Inherit
            width: view.width
            height: view.height
            z: index
            // A closed page still fading out takes no input.
            enabled: !leaving
            // The shell screen draws the panes of its pages itself.
            visible: (!coveredByOpaque || index === view.revealIndex) && !(inShell && view.shellShown)
            transform: Translate { x: slot.index === view.revealIndex ? -view.width / 3 * view.revealValue : 0 }
            readonly property bool isDialog: kind === "dialog" || kind === "modalSheet"
            function giveFocusBack() {
                if (pageLoader.item && typeof pageLoader.item.giveFocusBack === "function")
                    pageLoader.item.giveFocusBack()
            }
            readonly property bool isSheet: kind === "modalSheet" && sheet.length > 0
            readonly property bool hasFrame: frame !== undefined && frame !== null && Object.keys(frame).length > 0

            // Full pages slide in; panes of the desktop frame switch at once.
            x: 0
            NumberAnimation on x {
                running: slot.kind === "standard" && !slot.fullscreenDialog && slot.index > 0
                from: view.width; to: 0; duration: 200; easing.type: Easing.OutCubic
            }
            // A fading page comes in by its opacity alone, and leaves the same way: the stack model keeps it
            // on top for the fade once it is closed.
            NumberAnimation on opacity {
                id: fadeIn
                running: slot.kind === "fade" && slot.index > 0
                from: 0; to: 1; duration: 300; easing.type: Easing.InOutQuad
            }
            NumberAnimation {
                target: slot
                property: "opacity"
                running: slot.leaving
                to: 0; duration: 300; easing.type: Easing.InOutQuad
                onStarted: fadeIn.stop()
            }
            // A full-screen dialog rises from the bottom edge instead.
            y: 0
            NumberAnimation on y {
                running: slot.kind === "standard" && slot.fullscreenDialog && slot.index > 0
                from: view.height; to: 0; duration: 250; easing.type: Easing.OutCubic
            }

            Component {
                id: contentComponent
                Item {
                    anchors.fill: parent
                    implicitWidth: rail.width + content.implicitWidth
                    implicitHeight: content.implicitHeight
                    // Routes inside the home shell are panes of a plain frame until the home page lands.
                    Rectangle {
                        id: rail
                        objectName: "shellFrame"
                        visible: slot.inShell
                        width: slot.inShell ? 72 : 0
                        height: parent.height
                        color: "#e4e4e7"
                    }
                    Loader {
                        id: content
                        anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                        // In a dialog, the keyboard goes on to the screen.
                        focus: true
                        function load() {
                            if (slot.isError) sourceComponent = errorComponent
                            else if (slot.screen.toString().length > 0) setSource(slot.screen, {})
                            else sourceComponent = placeholderComponent
                        }
                        Component.onCompleted: load()
                        Connections {
                            target: slot
                            // replace keeps the page but changes its route
                            function onLocationChanged() { content.load() }
                        }
                    }
                }
            }
            Component {
                id: placeholderComponent
                PlaceholderPage {
                    routeName: slot.routeName
                    fullPath: slot.fullPath
                    parameters: slot.parameters
                    canPop: view.host.canPop && !slot.isDialog
                    onBackRequested: view.host.popPage(slot.pageKey)
                }
            }
            Component {
                id: errorComponent
                ErrorPage {
                    errorText: slot.errorText
                    errorKind: slot.errorKind
                    location: slot.location
                    canPop: view.host.canPop
                    onBackRequested: view.host.popPage(slot.pageKey)
                    onHomeRequested: view.host.go("/")
                }
            }

            // A shown shell screen lies beneath every page: a press that no control of a full page takes stops at
            // the page instead of reaching a pane under it. Without one nothing lies beneath that the view owns
            // (an embedding may put its own items there). Dialogs and sheets have barriers of their own.
            readonly property bool opaque: isError || (kind !== "dialog" && kind !== "modalSheet" && kind !== "transparent")
            // A page that a page of the shell covers in turn is not drawn: it covers nothing.
            readonly property bool coversShell: opaque && !inShell && !leaving && !coveredByOpaque
            onCoversShellChanged: view.recountShellCover()
            MouseArea {
                objectName: "pageInputStop"
                anchors.fill: parent
                enabled: view.shellShown && slot.opaque && !slot.inShell
                acceptedButtons: Qt.AllButtons
            }
            Loader {
                id: pageLoader
                anchors.fill: parent
                sourceComponent: slot.isSheet ? sheetComponent
                               : slot.kind === "modalSheet" ? modalSheetComponent
                               : slot.isDialog ? dialogComponent
                               : slot.kind === "swipeable" ? swipeComponent : contentComponent
            }
            Component {
                id: modalSheetComponent
                CommonModalSheetPage {
                    barrierDismissible: slot.barrierDismissible
                    covered: slot.covered
                    onDismissRequested: view.host.popPage(slot.pageKey)
                    content: Loader {
                        anchors.fill: parent
                        focus: true
                        sourceComponent: contentComponent
                    }
                }
            }
            Component {
                id: swipeComponent
                SwipeablePage {
                    id: swipePage
                    host: view.host
                    first: slot.index === 0
                    fullscreenDialog: slot.fullscreenDialog
                    covered: slot.covered
                    onPopRequested: view.host.popPage(slot.pageKey)
                    function reveal() {
                        const moving = value < 1 && !covered && slot.index > 0
                        if (moving) {
                            view.revealOwner = swipePage
                            view.revealIndex = slot.index - 1
                            view.revealValue = value
                        } else {
                            unreveal()
                        }
                    }
                    function unreveal() {
                        if (view.revealOwner !== swipePage) return
                        view.revealOwner = null
                        view.revealIndex = -1
                    }
                    onValueChanged: reveal()
                    onCoveredChanged: reveal()
                    Connections {
                        target: slot
                        function onIndexChanged() { swipePage.reveal() }
                    }
                    Component.onDestruction: unreveal()
                    content: Loader {
                        anchors.fill: parent
                        sourceComponent: contentComponent
                    }
                }
            }
            Component {
                id: sheetComponent
                SheetPage {
                    form: slot.sheet
                    barrierDismissible: slot.barrierDismissible
                    swipeDismissible: slot.swipeDismissible
                    covered: slot.covered
                    onDismissRequested: view.host.popPage(slot.pageKey)
                    content: Loader {
                        anchors.fill: parent
                        focus: true
                        sourceComponent: contentComponent
                    }
                }
            }
            Component {
                id: dialogComponent
                DialogPage {
                    barrierDismissible: slot.barrierDismissible
                    borderRadius: slot.borderRadius
                    transparent: slot.transparent
                    removePadding: slot.removePadding
                    hideWhenCovered: slot.hideWhenCovered
                    covered: slot.covered
                    onDismissRequested: view.host.popPage(slot.pageKey)
                    // Built screens and frames size their own card; placeholders keep the plain one.
                    readonly property bool sized: slot.screen.toString().length > 0 || dialogContent.framed
                    contentWidth: sized ? dialogContent.implicitWidth : 0
                    contentHeight: sized ? dialogContent.implicitHeight : 0
                    content: Loader {
                        id: dialogContent
                        anchors.fill: parent
                        focus: true
                        property bool framed: false
                        Component.onCompleted: {
                            const frameUrl = slot.hasFrame ? view.host.screenUrl(view.frameScreenName) : ""
                            framed = frameUrl.toString().length > 0
                            if (framed) setSource(frameUrl, { settings: slot.frame, content: contentComponent })
                            else sourceComponent = contentComponent
                        }
                        // A frame that cannot load leaves the screen in the plain card.
                        onStatusChanged: if (status === Loader.Error && framed) {
                            framed = false
                            sourceComponent = contentComponent
                        }
                        Connections {
                            target: dialogContent.item
                            ignoreUnknownSignals: true
                            function onCloseRequested() { view.host.popPage(slot.pageKey) }
                        }
                    }
                }
            }
        }
    }
}
