// One row of a section: leading view or glyph, title and subtitle, a trailing view, a tap action and the
// disabled look. Style and disabled state come from the nearest FormSection unless the row sets its own.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    // One copy of the token set per item; each colour read is then cheap.
    readonly property var colors: Theme.tokens.colors

    property string title: ""
    property string subtitle: ""
    // Custom title and subtitle views; they replace the texts.
    property Component titleItem: null
    property Component subtitleItem: null
    property int subtitleWeight: 400
    property int titleMaxLines: 1
    property int subtitleMaxLines: 1
    property bool subtitleElide: true
    property Component leading: null
    property int leadingIcon: 0
    property Component trailing: null
    // Room kept at the trailing end for a view that a derived row places itself (cheaper than a Loader), and
    // that view's height, which a row of its own height grows to.
    property real trailingReserve: 0
    property real trailingReserveHeight: 0
    property var tapHandler: null
    property var tapDownHandler: null
    property bool defaultHeight: true
    // Nothing (undefined) takes the section's.
    property var disabled: undefined
    property bool selected: false
    property var selectedColor: undefined
    property bool rounded: false
    property var listStyle: undefined
    property bool desktop: FormRules.desktopForm

    property Item section: null
    function findSection() {
        for (let p = parent; p; p = p.parent)
            if (p.kvlFormSection === true)
                return p
        return null
    }
    Component.onCompleted: {
        section = findSection()
        _viewsReady = true
        _placeSurface()
        if (titleItem !== null || subtitleItem !== null || trailing !== null)
            _useParts()
        _leadingView = _makeLeading()
    }
    onParentChanged: section = findSection()

    // The resting face (texts, chevron, hover and press) is one C++ item. A row with a custom title, subtitle or
    // trailing view takes the QML parts below instead, for good once it has had one: few rows do.
    property Item _content: null
    function _useParts() {
        if (_content)
            return
        area.texts = false
        _content = partsComponent.createObject(row)
        _titleView = _makeView(titleItem, _titleView, _content.subtitleText)
        _subtitleView = _makeView(subtitleItem, _subtitleView, null)
        if (_leadingView)
            _leadingView = _makeLeading()
    }

    // The custom title and subtitle views are rare: each is made only when set, in its text's place in the
    // text block, rather than every row holding an empty Loader for each.
    property bool _viewsReady: false
    property Item _titleView: null
    property Item _subtitleView: null
    function _makeView(component, old, before, into) {
        if (old) {
            old.visible = false
            old.parent = null
            old.destroy()
        }
        if (component === null)
            return null
        const block = into ? null : _content.textBlock
        const view = into ? component.createObject(into)
                          : component.createObject(block, { width: Qt.binding(() => block.width) })
        if (view && before)
            FormRules.stackBefore(view, before)
        return view
    }
    onTitleItemChanged: if (_viewsReady) {
        if (_content) _titleView = _makeView(titleItem, _titleView, _content.subtitleText)
        else if (titleItem !== null) _useParts()
    }
    onSubtitleItemChanged: if (_viewsReady) {
        if (_content) _subtitleView = _makeView(subtitleItem, _subtitleView, null)
        else if (subtitleItem !== null) _useParts()
    }
    onTrailingChanged: if (_viewsReady && trailing !== null) _useParts()

    // The leading view, likewise, only on a row that has one: most rows have none. It sits first in the
    // content, centred on it on the pixel a vertical-centre anchor picks (an odd whole height takes the lower
    // half pixel).
    property Item _leadingView: null
    function _makeLeading() {
        const component = leading !== null ? leading : leadingIcon > 0 ? leadingGlyph : null
        const view = _makeView(component, _leadingView, null, _content ? _content : row)
        if (view && _content) {
            view.y = Qt.binding(() => (_content.height - view.height + Math.floor(_content.height) % 2
                                       - Math.floor(view.height) % 2) / 2)
            FormRules.stackBefore(view, _content.textBlock)
        } else if (view) {
            view.x = Qt.binding(() => row.spacer)
            view.y = Qt.binding(() => area.contentTop + (area.contentHeight - view.height
                                       + Math.floor(area.contentHeight) % 2 - Math.floor(view.height) % 2) / 2)
        }
        return view
    }
    onLeadingChanged: if (_viewsReady) _leadingView = _makeLeading()
    onLeadingIconChanged: if (_viewsReady && leading === null && (leadingIcon > 0) !== (_leadingView !== null))
                              _leadingView = _makeLeading()
    readonly property real _leadingRoom: _leadingView ? _leadingView.width + 8 : 0

    readonly property int resolvedStyle: listStyle !== undefined ? listStyle
                                        : section ? section.listStyle : ListStyle.grouped
    readonly property bool resolvedDisabled: disabled !== undefined && disabled !== null ? disabled
                                           : section ? section.disabled : false
    readonly property bool tappable: !resolvedDisabled && typeof tapHandler === "function"
    readonly property real spacer: FormRules.rowHasSpacers(resolvedStyle) ? FormRules.rowSpacer(desktop) : 0
    readonly property real cornerRadius: rounded ? FormRules.sectionRadius(desktop) : 0
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    // The face, for a derived row that hangs its own parts on it.
    readonly property alias _face: area

    // The height the row's views ask for, without its paddings; a derived row whose texts may wrap grows to it.
    readonly property real contentImplicitHeight: _content ? _content.implicitHeight : area.contentImplicitHeight
    implicitWidth: 360
    implicitHeight: defaultHeight ? FormRules.rowHeight(desktop) : contentImplicitHeight + 16
    opacity: resolvedDisabled ? 0.5 : 1

    // Only a row with a selected colour ever fills its surface: the others make none (nor its animation).
    property Item _surface: null
    function _placeSurface() {
        if (selectedColor !== undefined && !_surface) {
            _surface = surfaceComponent.createObject(row)
            FormRules.stackBefore(_surface, area)
        } else if (selectedColor === undefined && _surface) {
            _surface.destroy()
            _surface = null
        }
    }
    onSelectedColorChanged: if (_viewsReady) _placeSurface()
    Component {
        id: surfaceComponent
        Rectangle {
            objectName: "rowSurface"
            anchors.fill: parent
            radius: row.cornerRadius
            color: row.selected && row.selectedColor !== undefined ? row.selectedColor : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
    }
    ListItemFace {
        id: area
        objectName: "rowArea"
        row: row
        onPressedAt: (point) => {
            if (!row.resolvedDisabled && typeof row.tapDownHandler === "function")
                row.tapDownHandler(point)
        }
        onClicked: if (row.tappable) row.tapHandler()
    }

    Component {
        id: partsComponent
        Item {
            id: content
            readonly property alias textBlock: textBlock
            readonly property alias subtitleText: subtitleText
            x: row.spacer
            width: row.width - 2 * row.spacer
            height: row.defaultHeight ? row.height : implicitHeight
            y: row.defaultHeight ? 0 : 8
            implicitHeight: Math.max(row._leadingView ? row._leadingView.height : 0, textBlock.implicitHeight,
                                     trailingLoader.item ? trailingLoader.item.height : row.trailingReserveHeight)

            // The trailing view sits straight in the content (no box around it).
            Column {
                id: textBlock
                x: row._leadingRoom
                anchors.verticalCenter: parent.verticalCenter
                // A text's line height adds its room under the glyphs; centring the glyphs moves the block down
                // by half the room of the last line shown.
                readonly property Item lastText: row.subtitleItem !== null ? null
                                               : subtitleText.visible ? subtitleText : titleText.visible ? titleText : null
                anchors.verticalCenterOffset: lastText && lastText.lineCount > 0
                    ? lastText.height / lastText.lineCount * (1 - 1 / lastText.lineHeight) / 2 : 0
                width: content.width - row._leadingRoom - trailingLoader.room
                spacing: 4
                KvlRowText {
                    id: titleText
                    objectName: "rowTitle"
                    width: parent.width
                    visible: row.titleItem === null
                    text: row.title
                    maximumLineCount: row.titleMaxLines
                    wrap: row.titleMaxLines > 1
                    pixelSize: 14
                    weight: 600
                    lineHeight: 1.43
                    color: row.colors.text01
                }
                KvlRowText {
                    id: subtitleText
                    objectName: "rowSubtitle"
                    width: parent.width
                    visible: row.subtitleItem === null && row.subtitle.length > 0
                    text: row.subtitle
                    elide: row.subtitleElide
                    maximumLineCount: row.subtitleMaxLines > 0 ? row.subtitleMaxLines : 0
                    wrap: row.subtitleMaxLines !== 1
                    pixelSize: 12
                    weight: row.subtitleWeight
                    lineHeight: 1.33
                    color: row.colors.text04
                }
            }
            Loader {
                id: trailingLoader
                objectName: "trailing"
                readonly property real room: item ? item.width + 8 : row.trailingReserve > 0 ? row.trailingReserve + 8 : 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: row.trailing !== null
                sourceComponent: row.trailing
            }
        }
    }

    Component {
        id: leadingGlyph
        KvlIcon { codePoint: row.leadingIcon; size: 24; color: row.colors.icon03 }
    }
}
