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
        onStatusChanged: if (status === Loader.Error) view.loadShellPanes()
    }
    function loadShellPanes() {
        for (let i = 0; i < pageSlots.count; ++i) {
            const slot = pageSlots.itemAt(i)
            if (slot && slot.ready && slot.inShell) slot.loadPage()
        }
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
        // Without a shell screen there is nothing to cover: the count waits until one shows.
        if (!shellShown) return
        countShellCover(removed)
        Qt.callLater(view.countShellCover)
    }
    onShellShownChanged: recountShellCover()

    // The rail of the home shell's plain frame, beside a pane of the shell until the home page lands.
    readonly property color railColor: "#e4e4e7"
    // The pages a route shows without a built screen, for any slot: the loader that holds one names its slot. Made
    // from their files at the first page that shows one, so that a start whose routes all have screens loads
    // neither, and then kept: a loader given a URL makes a new component at every load. The view owns each: a
    // component only a property holds is the script's, and its collector takes it.
    property Component placeholderComponent: null
    property Component errorComponent: null
    function placeholderPage() {
        if (!placeholderComponent)
            placeholderComponent = Qt.createComponent(Qt.resolvedUrl("RoutePlaceholder.qml"), Component.PreferSynchronous, view)
        return placeholderComponent
    }
    function errorPage() {
        if (!errorComponent)
            errorComponent = Qt.createComponent(Qt.resolvedUrl("RouteError.qml"), Component.PreferSynchronous, view)
        return errorComponent
    }
    // The page below a swipe page being dragged shows beside it, shifted left.
    Component {
        id: revealShiftComponent
        Translate {
            property Item slot
            x: slot.revealed ? -view.width / 3 * view.revealValue : 0
        }
    }
    // A shown shell screen lies beneath every page: a press that no control of a full page takes stops at the
    // page instead of reaching a pane under it. Without one nothing lies beneath that the view owns (an embedding
    // may put its own items there). Dialogs and sheets have barriers of their own.
    Component {
        id: inputStopComponent
        MouseArea {
            property Item slot
            objectName: "pageInputStop"
            z: -1
            anchors.fill: parent
            enabled: slot.stopsInput
            acceptedButtons: Qt.AllButtons
        }
    }
    Component {
        id: railComponent
        Rectangle {
            property Item slot
            objectName: "shellFrame"
            visible: slot.form === "plain" && slot.inShell
            width: 72
            height: slot.height
            color: view.railColor
        }
    }
    // A page's entrance and its fade out, made when it moves: most pages switch at once.
    Component {
        id: slideInComponent
        NumberAnimation { running: true; property: "x"; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
    Component {
        id: riseComponent
        NumberAnimation { running: true; property: "y"; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    Component {
        id: fadeInComponent
        NumberAnimation { running: true; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.InOutQuad }
    }
    Component {
        id: fadeOutComponent
        NumberAnimation { running: true; property: "opacity"; to: 0; duration: 300; easing.type: Easing.InOutQuad }
    }
    // Starts the entrance a page's kind asks for, once each time it comes to ask for one.
    function enter(slot) {
        if (slot.entrance === slot.enteredAs) return
        slot.enteredAs = slot.entrance
        if (slot.entrance === 1) slot.entering = slideInComponent.createObject(slot, { target: slot, from: view.width })
        else if (slot.entrance === 2) slot.entering = riseComponent.createObject(slot, { target: slot, from: view.height })
        else if (slot.entrance === 3) slot.entering = fadeInComponent.createObject(slot, { target: slot })
    }
    function fadeOut(slot) {
        if (slot.entering) slot.entering.stop()
        fadeOutComponent.createObject(slot, { target: slot })
    }

    // The frames of dialogs, sheets and swipe pages, one set made for each page shown in one. From its file at the
    // first such page, so that a stack of plain pages loads none of the frames' types.
    property Component framesComponent: null
    function makeFrames(slot) {
        if (!framesComponent)
            framesComponent = Qt.createComponent(Qt.resolvedUrl("PageFrames.qml"), Component.PreferSynchronous, view)
        return framesComponent.createObject(slot, { slot: slot, view: view })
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
            // Roles that only some pages read (a dialog's settings, the route's name and path) are read from the model
            // where they are used: every required property is set on every page as it is made.
            required property var model
            required property int index
            required property string pageKey
            required property string kind
            required property string location
            // Read by the screens they carry, as the route's page.
            required property string parameters
            required property bool fullscreenDialog
            required property bool isError
            required property bool inShell
            required property bool coveredByOpaque
            required property bool lightTheme
            required property bool leaving
            // Worked out by the stack model: how the page holds its screen ("plain", "dialog", "modalSheet",
            // "sheet" or "swipeable"), whether it hides the pages below, the entrance it asks for (full pages
            // slide in, full-screen dialogs rise, fading pages come in by their opacity; panes of the desktop frame
            // and the bottom page switch at once) and whether it lies over the shell screen.
            required property string form
            required property bool opaque
            required property int entrance
            required property bool coversShell
            objectName: "page_" + pageKey
            // For the placeholder and error pages, which reach the host through their slot.
            readonly property Item routeView: view
            // Pages such as the QR codes keep the light colours under the dark theme; the rest follow the
            // view's, with no theme of their own.
            property bool themed: false
            function applyTheme() {
                if (!lightTheme && !themed) return
                themed = true
                Theme.mode = lightTheme ? Theme.Light : Theme.Inherit
            }
            onLightThemeChanged: applyTheme()
            width: view.width
            height: view.height
            z: index
            // A closed page still fading out takes no input.
            enabled: !leaving
            // The shell screen draws the panes of its pages itself.
            visible: (!coveredByOpaque || revealed) && !(inShell && view.shellShown)
            // A removed page's index turns -1, the view's value for no reveal: it is never revealed.
            readonly property bool revealed: index >= 0 && index === view.revealIndex
            property QtObject revealShift: null
            function reveal() {
                if (!revealed || revealShift) return
                revealShift = revealShiftComponent.createObject(slot, { slot: slot })
                transform = [revealShift]
            }
            onRevealedChanged: reveal()
            readonly property bool isDialog: kind === "dialog" || kind === "modalSheet"
            function giveFocusBack() {
                if (pageLoader.item && typeof pageLoader.item.giveFocusBack === "function")
                    pageLoader.item.giveFocusBack()
            }
            function hasFrame() { const f = model.frame; return f !== undefined && f !== null && Object.keys(f).length > 0 }

            // The entrance's animation is made only for a page that moves.
            property int enteredAs: 0
            property QtObject entering: null
            onEntranceChanged: if (ready) view.enter(slot)
            // A fading page leaves by its opacity too: the stack model keeps it on top for the fade once it is
            // closed.
            onLeavingChanged: if (leaving) view.fadeOut(slot)
            property bool ready: false
            Component.onCompleted: {
                ready = true
                applyTheme()
                reveal()
                stopInput()
                loadPage()
                view.enter(slot)
            }

            // Dialogs, sheets and swipe pages hold their screen in a frame of their own; every other page is the
            // screen itself, beside the shell's rail when it belongs to the home shell.
            // replace keeps the page but changes its route, and with it maybe how the page is shown. The roles
            // change one by one: the page is loaded again as each of these does, from the form as it stands.
            onFormChanged: if (ready) loadPage()
            onLocationChanged: if (ready) loadPage()
            onIsErrorChanged: if (ready) loadPage()
            property Item shellRail: null
            // A plain pane of the shell while the shell screen is shown or on its way (the host names it before
            // the view hears of it) is drawn by the shell itself: the slot makes its own copy only if that
            // screen fails to load.
            function drawnByShell() {
                return form === "plain" && inShell && !isError && view.host !== null
                        && view.host.shellScreen.toString().length > 0 && shellLoader.status !== Loader.Error
            }
            function loadPage() {
                if (drawnByShell()) {
                    pageLoader.sourceComponent = undefined
                    return
                }
                const framed = form !== "plain"
                if (!framed && inShell && !shellRail) shellRail = railComponent.createObject(slot, { slot: slot })
                if (framed && !frames) frames = view.makeFrames(slot)
                if (framed) pageLoader.sourceComponent = frames[form]
                else if (isError) pageLoader.sourceComponent = view.errorPage()
                else if (model.screen.toString().length > 0) pageLoader.setSource(model.screen, {})
                else pageLoader.sourceComponent = view.placeholderPage()
            }

            // A page that a page of the shell covers in turn is not drawn: it covers nothing (coversShell).
            onCoversShellChanged: view.recountShellCover()
            // A full page stops the presses no control of it takes (see inputStopComponent); dialogs and sheets
            // have barriers of their own.
            readonly property bool stopsInput: view.shellShown && opaque && !inShell
            property Item inputStop: null
            function stopInput() {
                if (stopsInput && !inputStop) inputStop = inputStopComponent.createObject(slot, { slot: slot })
            }
            onStopsInputChanged: if (ready) stopInput()
            Loader {
                id: pageLoader
                anchors.fill: parent
                anchors.leftMargin: slot.shellRail && slot.shellRail.visible ? slot.shellRail.width : 0
                readonly property Item routeSlot: slot
            }
            property QtObject frames: null
        }
    }
}
