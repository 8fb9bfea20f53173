#!/usr/bin/env bash
# Makes the bundled sample presentation data/samples/movelle_sample.ppt: five slides with titles,
# text, bullets, a picture and a link. The slides are written as a flat OpenDocument presentation
# and LibreOffice (installed by scripts/setup.sh) saves them in the PowerPoint 97-2003 format.
#   scripts/make_sample_presentation.sh [OUTPUT.ppt]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-$here/data/samples/movelle_sample.ppt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The picture: a 320 x 200 gradient with a circle, made by ImageMagick.
convert -size 320x200 gradient:'#1f6fb2-#8fd3f4' -fill '#f5b700' -stroke white -strokewidth 6 \
  -draw 'circle 160,100 160,40' "$work/picture.png"
picture="$(base64 -w 76 "$work/picture.png")"

title() { # x y text
  printf '<draw:frame presentation:style-name="pr1" presentation:class="title" svg:x="1.5cm" svg:y="1cm" svg:width="22.4cm" svg:height="3cm"><draw:text-box><text:p>%s</text:p></draw:text-box></draw:frame>\n' "$1"
}

cat > "$work/movelle_sample.fodp" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:styles>
  <style:presentation-page-layout style:name="AL1T0">
   <presentation:placeholder presentation:object="title" svg:x="1.5cm" svg:y="1cm" svg:width="22.4cm" svg:height="3cm"/>
   <presentation:placeholder presentation:object="subtitle" svg:x="1.5cm" svg:y="6cm" svg:width="22.4cm" svg:height="4cm"/>
  </style:presentation-page-layout>
  <style:presentation-page-layout style:name="AL2T1">
   <presentation:placeholder presentation:object="title" svg:x="1.5cm" svg:y="1cm" svg:width="22.4cm" svg:height="3cm"/>
   <presentation:placeholder presentation:object="outline" svg:x="1.5cm" svg:y="4.5cm" svg:width="22.4cm" svg:height="13cm"/>
  </style:presentation-page-layout>
  <style:presentation-page-layout style:name="AL3T19">
   <presentation:placeholder presentation:object="title" svg:x="1.5cm" svg:y="1cm" svg:width="22.4cm" svg:height="3cm"/>
  </style:presentation-page-layout>
  <style:style style:name="standard" style:family="graphic">
   <style:graphic-properties draw:stroke="none" draw:fill="none"/>
   <style:text-properties fo:font-family="Liberation Sans" fo:font-size="24pt" fo:color="#1f2d3d"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="PM1">
   <style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm"
     fo:page-width="25.4cm" fo:page-height="19.05cm" style:print-orientation="landscape"/>
  </style:page-layout>
  <style:style style:name="dp1" style:family="drawing-page">
   <style:drawing-page-properties draw:fill="solid" draw:fill-color="#f4f7fb"/>
  </style:style>
  <style:style style:name="pr1" style:family="presentation">
   <style:text-properties fo:font-size="36pt" fo:font-weight="bold" fo:color="#1f4e79"/>
  </style:style>
  <style:style style:name="pr2" style:family="presentation">
   <style:text-properties fo:font-size="24pt" fo:color="#1f2d3d"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Default" style:page-layout-name="PM1" draw:style-name="dp1"/>
 </office:master-styles>
 <office:body>
  <office:presentation>
   <draw:page draw:name="Welcome" draw:style-name="dp1" draw:master-page-name="Default" presentation:presentation-page-layout-name="AL1T0">
    $(title "Welcome to Movelle Studio")
    <draw:frame presentation:style-name="pr2" presentation:class="subtitle" svg:x="1.5cm" svg:y="6cm" svg:width="22.4cm" svg:height="4cm"><draw:text-box>
     <text:p>PowerPoint presentations as Flash movies</text:p>
     <text:p>for the web, an LMS, e-mail or a CD</text:p>
    </draw:text-box></draw:frame>
   </draw:page>
   <draw:page draw:name="Outputs" draw:style-name="dp1" draw:master-page-name="Default" presentation:presentation-page-layout-name="AL2T1">
    $(title "Five ways to deliver")
    <draw:frame presentation:style-name="pr2" presentation:class="outline" svg:x="1.5cm" svg:y="4.5cm" svg:width="22.4cm" svg:height="13cm"><draw:text-box>
     <text:list>
      <text:list-item><text:p>Web pages that play in any browser</text:p></text:list-item>
      <text:list-item><text:p>SCORM 1.2 and SCORM 2004 packages</text:p></text:list-item>
      <text:list-item><text:p>A zip archive ready for e-mail</text:p></text:list-item>
      <text:list-item><text:p>A viewer folder and a CD folder</text:p>
       <text:list><text:list-item><text:p>with an autorun file</text:p></text:list-item></text:list>
      </text:list-item>
     </text:list>
    </draw:text-box></draw:frame>
   </draw:page>
   <draw:page draw:name="Picture" draw:style-name="dp1" draw:master-page-name="Default" presentation:presentation-page-layout-name="AL3T19">
    $(title "A picture keeps its place")
    <draw:frame draw:style-name="standard" svg:x="4.7cm" svg:y="5cm" svg:width="16cm" svg:height="10cm"><draw:image>
     <office:binary-data>${picture}</office:binary-data>
    </draw:image></draw:frame>
   </draw:page>
   <draw:page draw:name="Link" draw:style-name="dp1" draw:master-page-name="Default" presentation:presentation-page-layout-name="AL2T1">
    $(title "Links stay links")
    <draw:frame presentation:style-name="pr2" presentation:class="outline" svg:x="1.5cm" svg:y="4.5cm" svg:width="22.4cm" svg:height="8cm"><draw:text-box>
     <text:p>Read more at <text:a xlink:type="simple" xlink:href="https://example.org/movelle">example.org/movelle</text:a></text:p>
     <text:p>Text, colours and fonts come along.</text:p>
    </draw:text-box></draw:frame>
   </draw:page>
   <draw:page draw:name="End" draw:style-name="dp1" draw:master-page-name="Default" presentation:presentation-page-layout-name="AL3T19">
    $(title "Thank you")
   </draw:page>
  </office:presentation>
 </office:body>
</office:document>
EOF

# LibreOffice keeps a profile; a private one keeps it from touching the user's.
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to ppt --outdir "$work" \
  "$work/movelle_sample.fodp" >/dev/null
cp "$work/movelle_sample.ppt" "$target"
echo "wrote $target"
